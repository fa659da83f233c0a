// The laps that each vehicle has completed, counted at the finish line until the post-race state.
#pragma once

#include "platform/math/OrderedMap.h"
#include "race/providers/BaseRaceDataProvider.h"
#include "race/providers/checkpoints/CheckpointEvents.h"

namespace Orvo::Velmora {

class LapsRaceDataProvider final : public BaseRaceDataProvider {
public:
    struct LapsRaceData {
        void IncrementLaps() { ++NumLapsCompleted; }

        int NumLapsCompleted = 0;
    };

    void Init(RaceGameState& gameState) override;
    void Uninit() override;

    /// Throws for a vehicle that is not in the race.
    const LapsRaceData& GetDataForVehicle(Ref<Vehicle> vehicle) const { return m_VehicleLapsRaceData.at(vehicle); }

    Asset<Velmora::FinishLineReachedEvent> FinishLineReachedEvent;

private:
    void OnFinishLineReachedEvent(const Velmora::FinishLineReachedEvent& evt);
    void OnPostRace() { Uninit(); }

    OrderedMap<Ref<Vehicle>, LapsRaceData> m_VehicleLapsRaceData;
};

} // namespace Orvo::Velmora
