// The first and the last action of the boot graph. Those between them come with the systems that they initialise.
#include "core/boot/Bootloader.h"
#include "core/travel/SceneLayer.h"
#include "platform/device/Application.h"
#include "platform/fsm/FsmAction.h"

namespace Orvo::Velmora {

class LoadSceneFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        Log::Info("{}", Application::PersistentDataFolder().string());
        StartStep(Load());
    }

    FsmText SceneToLoad;
    FsmBool Additive{false};
    FsmBool IsAddressable{true};

private:
    static constexpr int Priority = 100;

    Step<> Load() {
        co_await SceneLayer::LoadScene(SceneToLoad.Value(), Additive.Value(), IsAddressable.Value(), true, Priority);
        Finish();
    }
};

REFLECT(LoadSceneFsmAction, FsmAction) {
    FIELD(SceneToLoad);
    FIELD(Additive);
    FIELD(IsAddressable);
}

/// It finishes only when it finds nothing to boot.
class BootGameFSMAction final : public FsmAction {
public:
    void OnEnter() override {
        const Ref<SceneObject> object = BootSelectorGameObject.Value();
        if (const Ref<BootSelector> selector = object ? object->GetComponent<BootSelector>() : nullptr) {
            selector->Boot();
            return;
        }
        Log::Write(Log::Level::Error, object ? "Missing BootSelector Component" : "No BootSelector configured");
        Finish();
    }

    FsmObject BootSelectorGameObject;
};

REFLECT(BootGameFSMAction, FsmAction) {
    FIELD(BootSelectorGameObject);
}

} // namespace Orvo::Velmora
