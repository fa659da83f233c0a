/*
 * Listens for reached checkpoints, appends a record of the vehicle's speed for each, and announces
 * it through its own event. The queries scan that one list from the start. Recording ends with
 * Uninit, also at the post-race state, but the records stay readable until the next Init.
 */
#include "race/providers/modes/SpeedCamDataProvider.h"

#include "core/math/MathUtils.h"
#include "vehicle/Vehicle.h"

namespace Orvo::Velmora {

REFLECT(SpeedCamRecordedEvent, GameEvent) {}

REFLECT(SpeedCamDataProvider, BaseRaceDataProvider) {
    FIELD(ReachedEvent);
    FIELD(speedCamRecordedEvent);
}

void SpeedCamDataProvider::Init(RaceGameState&) {
    speedCamRecords.clear();
    GameEvent::Register(ReachedEvent, this, &SpeedCamDataProvider::OnCheckpointReached);
    GameEvent::Register(GameStatePostRaceEvent, this, &SpeedCamDataProvider::OnPostRace);
}

void SpeedCamDataProvider::Uninit() {
    GameEvent::Unregister(ReachedEvent, this, &SpeedCamDataProvider::OnCheckpointReached);
    GameEvent::Unregister(GameStatePostRaceEvent, this, &SpeedCamDataProvider::OnPostRace);
}

void SpeedCamDataProvider::OnCheckpointReached(const CheckpointReachedEvent& event) {
    // Metres per second become km/h: 50 m/s is recorded as 180.
    const float speed = event.Vehicle->GetVehicleDataProvider()->GetSpeed() * MathUtils::MS_TO_KMH;
    // Added before the event is raised, so that a listener that queries this provider finds the
    // new record.
    speedCamRecords.push_back({event.Vehicle, event.NumberOfLaps, event.Checkpoint, speed});

    speedCamRecordedEvent->Vehicle = event.Vehicle;
    speedCamRecordedEvent->NumberOfLaps = event.NumberOfLaps;
    speedCamRecordedEvent->Checkpoint = event.Checkpoint;
    speedCamRecordedEvent->Speed = speed;
    speedCamRecordedEvent->Raise();
}

// The lap is the number completed before the checkpoint, so the first lap is asked for as 0. The
// earliest match is returned.
std::optional<float> SpeedCamDataProvider::GetSpeedCam(Ref<Vehicle> vehicle, int lap,
                                                       Ref<Checkpoint> checkpoint) const {
    for (const SpeedCamRecord& record : speedCamRecords)
        if (record.vehicle == vehicle && record.lap == lap && record.checkpoint == checkpoint)
            return record.speed;
    // No record is thus distinct from a recorded speed of 0.
    return std::nullopt;
}

std::vector<float> SpeedCamDataProvider::GetSpeedsForVehicle(Ref<Vehicle> vehicle) const {
    std::vector<float> speeds;
    for (const SpeedCamRecord& record : speedCamRecords)
        if (record.vehicle == vehicle)
            speeds.push_back(record.speed);
    return speeds;
}

// Records of 180 and 200 km/h give 380; a vehicle with no records gives 0.
float SpeedCamDataProvider::GetSumOfSpeeds(Ref<Vehicle> vehicle) const {
    float sum = 0.0f;
    for (const SpeedCamRecord& record : speedCamRecords)
        if (record.vehicle == vehicle)
            sum += record.speed;
    return sum;
}

} // namespace Orvo::Velmora
