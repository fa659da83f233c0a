// Race data providers measure a race while it runs; rules, results and the display only read them.
// They sit on the game state's DataProvidersRoot or below it. The game state initialises them once every competitor has
// spawned, before the rules, and uninitialises them when the game mode is torn down.
#pragma once

#include "core/events/PayloadEvents.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

class RaceGameState;
class RacePlayerState;
class Vehicle;

class BaseRaceDataProvider : public Component {
public:
    virtual void Init(RaceGameState& gameState) = 0;
    /// Runs twice for a provider that stops by itself at the end of the race.
    virtual void Uninit() = 0;

    Asset<GameStateChangedEvent> GameStatePostRaceEvent;

protected:
    /// In the order of the game state's list.
    static std::vector<Ref<RacePlayerState>> Competitors(const RaceGameState& gameState, bool onlyHumans = false);
};

} // namespace Orvo::Velmora
