/*
 * Decides which checkpoint touches count and keeps each vehicle's progress. A touch counts if it
 * is the vehicle's first and on the first checkpoint, or if it is on the one after the last
 * reached. Counted touches go out through ReachedEvent, and completed laps through
 * FinishLineReachedEvent.
 */
#include "race/providers/checkpoints/CheckpointDataProvider.h"

#include "core/logging/LogManager.h"
#include "race/providers/checkpoints/Checkpoint.h"
#include "race/session/cast/RacePlayerState.h"

namespace Orvo::Velmora {

REFLECT(CheckpointDataProvider, BaseRaceDataProvider) {
    FIELD(ReachedEvent);
    FIELD(TouchedEvent);
    FIELD(FinishLineReachedEvent);
}

// The competitors' vehicles must exist by now, since they are the keys of the map. Starting again
// discards all earlier progress.
void CheckpointDataProvider::Init(RaceGameState& gameState) {
    m_VehicleCheckpointDataMap.clear();
    for (const Ref<RacePlayerState>& state : Competitors(gameState))
        m_VehicleCheckpointDataMap.try_emplace(state->Vehicle);
    GameEvent::Register(TouchedEvent, this, &CheckpointDataProvider::OnCheckpointTouched);
    GameEvent::Register(GameStatePostRaceEvent, this, &CheckpointDataProvider::OnPostRace);
}

// The map is kept, so the progress can still be read after the touches stop.
void CheckpointDataProvider::Uninit() {
    GameEvent::Unregister(TouchedEvent, this, &CheckpointDataProvider::OnCheckpointTouched);
    GameEvent::Unregister(GameStatePostRaceEvent, this, &CheckpointDataProvider::OnPostRace);
}

CheckpointDataProvider::VehicleCheckpointData* CheckpointDataProvider::GetData(Ref<Vehicle> vehicle) {
    if (!vehicle)
        return nullptr;
    VehicleCheckpointData* data = m_VehicleCheckpointDataMap.TryGet(vehicle);
    if (!data)
        LogManager::Log(LogSeverity::ERROR, LogManager::RACE_LOGCTX, "Missing Vehicle in Map!!");
    return data;
}

bool CheckpointDataProvider::IsFirstCheckpoint(Ref<Checkpoint> checkpoint, Ref<Checkpoint> latestCheckpoint) {
    return !latestCheckpoint && checkpoint && checkpoint->IsFirst;
}

bool CheckpointDataProvider::IsNextCheckpoint(Ref<Checkpoint> checkpoint, Ref<Checkpoint> latestCheckpoint) {
    return latestCheckpoint && checkpoint && checkpoint == latestCheckpoint->Next;
}

// In a ring of 3, the touches 0, 1, 2, 0 count as four checkpoints and one lap. After 0, a touch
// of 2 is ignored until 1 has been reached.
void CheckpointDataProvider::OnCheckpointTouched(const CheckpointTouchedEvent& touch) {
    VehicleCheckpointData* data = GetData(touch.Vehicle);
    if (!data)
        return;
    const bool isFirst = IsFirstCheckpoint(touch.Checkpoint, data->LatestCheckpointReached);
    if (!isFirst && !IsNextCheckpoint(touch.Checkpoint, data->LatestCheckpointReached))
        return;
    data->LatestCheckpointReached = touch.Checkpoint;

    if (!ReachedEvent)
        return;
    // The checkpoint goes out before the lap is counted. At the end of the first lap, ReachedEvent
    // therefore carries 0 laps and FinishLineReachedEvent then carries 1.
    ReportCheckpoint(touch.Vehicle, *data);
    // The first crossing of the line opens the first lap and completes none.
    if (touch.Checkpoint->IsFinishLine && !isFirst && FinishLineReachedEvent)
        ReportLap(touch.Vehicle, *data);
}

void CheckpointDataProvider::ReportCheckpoint(Ref<Vehicle> vehicle, VehicleCheckpointData& data) {
    ReachedEvent->Vehicle = vehicle;
    ReachedEvent->Checkpoint = data.LatestCheckpointReached;
    ReachedEvent->NumberOfLaps = data.NumberOfLaps;
    // Counts over the whole race and does not restart with a lap.
    ReachedEvent->NumberOfCheckpoints = ++data.NumberOfCheckpoints;
    ReachedEvent->Raise();
}

void CheckpointDataProvider::ReportLap(Ref<Vehicle> vehicle, VehicleCheckpointData& data) {
    FinishLineReachedEvent->Vehicle = vehicle;
    FinishLineReachedEvent->Checkpoint = data.LatestCheckpointReached;
    FinishLineReachedEvent->NumberOfLaps = ++data.NumberOfLaps;
    FinishLineReachedEvent->Raise();
}

} // namespace Orvo::Velmora
