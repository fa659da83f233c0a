// The soft reboot: takes the running game back to how it was when the boot scene had just been opened.
#include "content/labels/AddressablesSystem.h"
#include "core/events/GameEventSystem.h"
#include "core/travel/SceneLayer.h"
#include "core/travel/TravelSystem.h"
#include "platform/fsm/FsmAction.h"

namespace Orvo::Velmora {
namespace {

/// Every active object of the loaded scenes, sorted by whether it holds a system.
struct Census {
    Census() {
        for (const Ref<Scene> scene : Scenes::All())
            for (SceneObject& root : scene->Roots())
                Count(root);
    }

    void Count(SceneObject& object) {
        if (!object.IsActive())
            return;
        const std::vector<Ref<ISystem>> systems = object.GetComponentsInChildren<ISystem>();
        (systems.empty() ? OtherObjects : SystemObjects).emplace_back(object);
        for (const Ref<ISystem>& system : systems)
            Systems.push_back(system.Pin());
        for (SceneObject& child : object.Children())
            Count(child);
    }

    /// Takes every listing of the first system of class T out of the list.
    template<class T>
    std::shared_ptr<ISystem> Extract() {
        const auto found =
            std::ranges::find_if(Systems, [](const auto& system) { return dynamic_cast<T*>(system.get()); });
        const std::shared_ptr<ISystem> system = found == Systems.end() ? nullptr : *found;
        std::erase(Systems, system);
        return system;
    }

    std::vector<Ref<SceneObject>> SystemObjects;
    std::vector<Ref<SceneObject>> OtherObjects;
    std::vector<std::shared_ptr<ISystem>> Systems; ///< Pinned: one may be destroyed before its turn comes.
};

Step<> Uninitialise(std::shared_ptr<ISystem> system) {
    try {
        if (system)
            co_await system->Uninit();
    } catch (const std::exception& error) {
        Log::Error("A system failed to shut down: {}", error.what());
    }
}

bool IsTravelRunning() {
    return TravelSystem::Instance() && TravelSystem::Instance()->IsTravelling();
}

} // namespace

class RebootGameFSMAction final : public FsmAction {
public:
    void OnEnter() override { StartStep(Reboot()); }

    FsmObject FsmGO; ///< The one object to spare. It must be a root, and loses its children.
    FsmText SystemsScene;

private:
    Step<> Reboot() {
        co_await WaitWhile(&IsTravelRunning);
        Log::Info("REBOOT START: Bundles Count {0}", Addressables::LoadedBundleCount());
        co_await TearDown();
        co_await SceneLayer::UnloadScene(SystemsScene.Value());
        co_await WaitUntil([] { return Addressables::LoadedBundleCount() <= 1; });
        Log::Info("REBOOT END");
        Finish();
    }

    Step<> TearDown() {
        Census census;
        const std::shared_ptr<ISystem> events = census.Extract<GameEventSystem>();
        const std::shared_ptr<ISystem> content = census.Extract<AddressablesSystem>();

        for (const Ref<SceneObject>& object : census.OtherObjects)
            if (object != FsmGO.Value())
                Destroy(object);
        for (const std::shared_ptr<ISystem>& system : census.Systems)
            co_await Uninitialise(system);
        co_await Uninitialise(events);
        co_await Uninitialise(content);
        for (const Ref<SceneObject>& object : census.SystemObjects)
            Destroy(object);
    }
};

REFLECT(RebootGameFSMAction, FsmAction) {
    FIELD(FsmGO);
    FIELD(SystemsScene);
}

} // namespace Orvo::Velmora
