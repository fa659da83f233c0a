/*
 * Gathers the events of a folder into Events on waking, opening collections on the way, and clears
 * the handlers of the listed events in Uninit.
 */
#include "core/events/GameEventSystem.h"

#include "platform/assets/AssetStore.h"

namespace Orvo::Velmora {

REFLECT(GameEventSystem, BaseSystem<GameEventSystem>) {
    FIELD(Events);
    FIELD(EventFolder);
    FIELD(Except);
}

void GameEventSystem::OnAwake() {
    if (EventFolder.empty())
        return;
    // The slash keeps out folders that merely begin alike: "events/ui" takes "events/ui/a" but not
    // "events/ui2/a".
    const std::string prefix = EventFolder + '/';
    for (const std::string& file : Assets().ListFiles())
        if (file.starts_with(prefix))
            Include(Assets().Load(file));
}

void GameEventSystem::Include(const Asset<DataAsset>& asset) {
    if (const Asset<AssetCollection> collection = asset.As<AssetCollection>()) {
        for (const auto& [name, part] : collection->Parts)
            Include(part);
    } else if (const Asset<GameEvent> event = asset.As<GameEvent>()) {
        // Except is looked at only here, so an event put into Events by hand is cleared even if
        // Except names it too.
        if (std::ranges::count(Except, event) == 0)
            Events.push_back(event);
    }
}

Step<> GameEventSystem::Uninit() {
    for (const Asset<GameEvent>& event : Events)
        if (event)
            event->Clear();
    co_await NextFrame();
}

Asset<GameEvent> GameEventSystem::GetEventByName(std::string_view name) const {
    const auto found = std::ranges::find_if(
        Events, [&](const Asset<GameEvent>& event) { return event && event->AssetName() == name; });
    return found != Events.end() ? *found : nullptr;
}

} // namespace Orvo::Velmora
