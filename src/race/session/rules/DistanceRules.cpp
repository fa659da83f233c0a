/*
 * Checks the count that comes with each crossing and reports once a human's meets the limit. The
 * handlers ask the data provider whose vehicle it is, so Init fetches that before it registers
 * them.
 */
#include "race/session/rules/DistanceRules.h"

#include "race/providers/checkpoints/CheckpointEvents.h"
#include "race/providers/ranking/RaceDataProvider.h"
#include "race/session/cast/RaceGameState.h"

namespace Orvo::Velmora {

REFLECT(LapsRaceRule, BaseRaceRule) {
    FIELD(FinishLineReachedEvent);
    FIELD(NumLaps);
}

void LapsRaceRule::Init() {
    RaceDataProvider = RaceGameState::Current()->RequireProvider<Velmora::RaceDataProvider>();
    FinishLineReachedEvent->Register(this, &LapsRaceRule::OnFinishLineReached);
}

void LapsRaceRule::Uninit() {
    GameEvent::Unregister(FinishLineReachedEvent, this, &LapsRaceRule::OnFinishLineReached);
}

void LapsRaceRule::OnFinishLineReached(Velmora::FinishLineReachedEvent& crossing) {
    // A crossing reported as 3 meets a limit of 3, but not a limit lowered to 2 after the second
    // lap.
    if (crossing.NumberOfLaps == NumLaps && RaceDataProvider->IsHuman(crossing.Vehicle))
        Verified();
}

REFLECT(CheckpointsCrossedRaceRule, BaseRaceRule) {
    FIELD(reachedEvent);
    FIELD(Count);
}

void CheckpointsCrossedRaceRule::Init() {
    dataProvider = RaceGameState::Current()->RequireProvider<RaceDataProvider>();
    reachedEvent->Register(this, &CheckpointsCrossedRaceRule::OnCheckpointReached);
}

void CheckpointsCrossedRaceRule::Uninit() {
    GameEvent::Unregister(reachedEvent, this, &CheckpointsCrossedRaceRule::OnCheckpointReached);
}

void CheckpointsCrossedRaceRule::OnCheckpointReached(CheckpointReachedEvent& crossing) {
    // Going past Count also qualifies, so a limit of 5 is still met by a crossing reported as 6.
    if (crossing.NumberOfCheckpoints >= Count && dataProvider->IsHuman(crossing.Vehicle))
        Verified();
}

} // namespace Orvo::Velmora
