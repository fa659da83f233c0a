// Makes speed cameras of a set of checkpoints: it notes each vehicle's speed, in km/h, at each one that it reaches.
#pragma once

#include "race/providers/BaseRaceDataProvider.h"
#include "race/providers/checkpoints/CheckpointEvents.h"

#include <optional>

namespace Orvo::Velmora {

/// The payload holds only during the dispatch.
class SpeedCamRecordedEvent final : public GameEvent {
public:
    Ref<Velmora::Vehicle> Vehicle;
    int NumberOfLaps = 0;
    Ref<Velmora::Checkpoint> Checkpoint;
    float Speed = 0.0f;
};

class SpeedCamDataProvider final : public BaseRaceDataProvider {
public:
    struct SpeedCamRecord {
        Ref<Vehicle> vehicle;
        int lap = 0; ///< Completed before this.
        Ref<Checkpoint> checkpoint;
        float speed = 0.0f;
    };

    void Init(RaceGameState& gameState) override;
    void Uninit() override;

    std::optional<float> GetSpeedCam(Ref<Vehicle> vehicle, int lap, Ref<Checkpoint> checkpoint) const;
    /// In the order recorded.
    std::vector<float> GetSpeedsForVehicle(Ref<Vehicle> vehicle) const;
    float GetSumOfSpeeds(Ref<Vehicle> vehicle) const;

    Asset<CheckpointReachedEvent> ReachedEvent;
    Asset<SpeedCamRecordedEvent> speedCamRecordedEvent;
    int SpeedCamCount = 0; ///< On this track; the race mode writes it.

private:
    void OnCheckpointReached(const CheckpointReachedEvent& event);
    void OnPostRace() { Uninit(); }

    std::vector<SpeedCamRecord> speedCamRecords;
};

} // namespace Orvo::Velmora
