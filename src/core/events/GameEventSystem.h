// Knows the game's events, so that the soft reboot can drop their handlers.
#pragma once

#include "core/events/GameEvent.h"
#include "core/foundation/BaseSystem.h"

namespace Orvo::Velmora {

class GameEventSystem final : public BaseSystem<GameEventSystem> {
public:
    Step<> Uninit() override;

    /// The first listed event of that name, or none.
    Asset<GameEvent> GetEventByName(std::string_view name) const;

    std::vector<Asset<GameEvent>> Events;
    /// Every event in the files of this folder joins Events on waking, so that no list has to be kept by hand.
    std::string EventFolder;
    /// Events of that folder whose handlers must outlast a reboot.
    std::vector<Asset<GameEvent>> Except;

private:
    void OnAwake() override;
    void Include(const Asset<DataAsset>& asset);
};

} // namespace Orvo::Velmora
