/*
 * Loads, activates and unloads scenes by way of one list of records that is searched by path.
 * LoadScene registers a record before it waits for the load, Activate completes a load that was
 * held back, and UnloadScene takes the record off the list before it waits. Each step holds its
 * record by shared pointer, so the record stays valid across the waits even when it has left the
 * list meanwhile.
 */
#include "core/travel/SceneLayer.h"

#include "platform/device/Log.h"
#include "platform/scene/Runtime.h"

namespace Orvo::Velmora {
namespace {

/// It belongs to no scene, and so outlives a soft reboot.
struct Registry final : Service {
    std::vector<std::shared_ptr<SceneLayer::SceneData>> Scenes;
};

auto& Records() {
    return Runtime::Use<Registry>().Scenes;
}

} // namespace

std::shared_ptr<SceneLayer::SceneData> SceneLayer::GetSceneData(std::string_view scenePath, bool remove) {
    auto& records = Records();
    auto found = std::ranges::find_if(records, [&](const auto& record) { return record->Path == scenePath; });
    if (found == records.end()) {
        // For "Levels/Oval" this is "Oval", which finds a record whose path is just "Oval".
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is
        // compared.
        const std::string_view lastPart = scenePath.substr(scenePath.rfind('/') + 1);
        found = std::ranges::find_if(records, [&](const auto& record) { return record->Path.ends_with(lastPart); });
    }
    if (found == records.end())
        return nullptr;
    // Copied before the erase, which destroys the list's own pointer and makes the iterator
    // invalid.
    const std::shared_ptr<SceneData> record = *found;
    if (remove)
        records.erase(found);
    return record;
}

Ref<Scene> SceneLayer::GetScene(std::string_view scenePath) {
    const std::shared_ptr<SceneData> record = GetSceneData(scenePath);
    if (!record) {
        Log::Warning("Unable to get scene {0}", scenePath);
        return nullptr;
    }
    return record->IsAddressable ? record->Handle.Result().GetScene() : Scenes::Find(scenePath);
}

Step<> SceneLayer::LoadScene(std::string scenePath, bool additive, bool isAddressable, bool activateOnLoad,
                             int priority) {
    if (IsSceneLoaded(scenePath)) {
        Log::Warning("Trying to load an already loaded scene {0}", scenePath);
        co_return;
    }
    // Has to come before the new record is added, so that after a load that is not additive only
    // the new scene is registered.
    if (!additive)
        Records().clear();
    const auto record = std::make_shared<SceneData>(
        SceneData{.Path = scenePath, .IsAddressable = isAddressable, .IsActive = activateOnLoad});
    // The record stays even when the load fails. A caller that wants to try again has to remove it
    // through GetSceneData, or the next LoadScene of this path is turned away as already loaded.
    Records().push_back(record);

    const SceneLoadMode mode = additive ? SceneLoadMode::Additive : SceneLoadMode::Single;
    if (isAddressable) {
        record->Handle = Addressables::LoadScene(scenePath, mode, activateOnLoad, priority);
        co_await record->Handle;
    } else {
        record->Operation = Scenes::Load(scenePath, mode, activateOnLoad);
        // A load that is held back stops at HeldProgress and is not done until Activate allows it,
        // so waiting for IsDone alone would not end.
        co_await WaitUntil([&] {
            return record->Operation->IsDone ||
                   (!activateOnLoad && record->Operation->Progress >= SceneOperation::HeldProgress);
        });
    }
}

Step<> SceneLayer::Activate(std::string scenePath) {
    const std::shared_ptr<SceneData> record = GetSceneData(scenePath);
    if (!record) {
        Log::Warning("Unable to get scene {0}", scenePath);
        co_return;
    }
    if (record->IsActive) {
        Log::Warning("Trying to activate an already active scene {0}", scenePath);
        co_return;
    }
    if (!record->IsAddressable) {
        record->Operation->AllowActivation = true;
        co_await WaitUntil([&] { return record->Operation->IsDone; });
    } else if (record->Handle.Succeeded()) {
        co_await record->Handle.Result().Activate();
    }
    record->IsActive = true;
}

Step<> SceneLayer::UnloadScene(std::string scenePath) {
    // Removed before the wait, so that a second unload during it finds no record and only warns.
    if (const std::shared_ptr<SceneData> record = GetSceneData(scenePath, true))
        co_await UnloadSceneData(record);
    else
        Log::Warning("Trying to unload a unloaded scene {0}", scenePath);
}

Step<> SceneLayer::UnloadSceneData(std::shared_ptr<SceneData> record) {
    if (record->IsAddressable) {
        co_await Addressables::UnloadScene(record->Handle);
    } else {
        const std::shared_ptr<SceneOperation> unload = Scenes::Unload(Scenes::Find(record->Path));
        co_await WaitUntil([&] { return unload->IsDone; });
    }
}

} // namespace Orvo::Velmora
