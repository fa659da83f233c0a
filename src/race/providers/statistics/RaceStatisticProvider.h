// The base of the providers that gather the player's statistics. They are enabled from the start of the race to its
// end, and what they have gathered can be read until Uninit.
#pragma once

#include "race/providers/BaseRaceDataProvider.h"

namespace Orvo::VKZ {

class VKZBikeVehicleDataProvider;

class RaceStatisticProvider : public BaseRaceDataProvider {
public:
    void OnWake() override { SetEnabled(false); }
    void Init(RaceGameState& gameState) override;
    void Uninit() override;

    Asset<GameEvent> raceStartEvent;
    Asset<GameEvent> raceEndEvent;

protected:
    /// None for a vehicle that is no bike, and so cannot be tracked.
    static Ref<VKZBikeVehicleDataProvider> TelemetryOf(Ref<Vehicle> vehicle);

    void OnRaceStart() { SetEnabled(true); }
    /// A race may end more than once: a request to quit can follow the finish.
    virtual void OnRaceEnd() { SetEnabled(false); }
};

} // namespace Orvo::VKZ
