/*
 * Moves an event from not started through in progress to completed, and looks up its competitors
 * and results. Proceed chooses the step from State and calls the virtual ProceedToStart or
 * ProceedToComplete, the second of which a series overrides. Start and Complete set the state
 * without checking the old one, then call their hook.
 */
#include "race/events/RaceEvent.h"

#include "core/gamemode/PlayerState.h"
#include "core/logging/LogManager.h"
#include "race/events/CompositeRaceEvent.h"

namespace Orvo::Velmora {

using enum RaceEventState;

void BaseRaceEvent::Proceed() {
    if (State == NotStarted)
        ProceedToStart();
    else if (State == InProgress)
        ProceedToComplete();
    else
        LogManager::Log(LogSeverity::WARNING, LogManager::GAME_MODE_CONTROLLER_LOGCTX,
                        "Can't proceed, RaceEvent {0} already completed!", Id.GetName());
}

// Reset does nothing for an event that has not started, so such an event is simply started; a
// completed one loses its results first.
void BaseRaceEvent::Restart() {
    if (State == InProgress)
        return;
    Reset();
    Proceed();
}

void BaseRaceEvent::Reset() {
    if (State == NotStarted)
        return;
    Results.clear();
    State = NotStarted;
    OnReset();
}

void BaseRaceEvent::Start() {
    // Set before the hook, so that what OnStart runs, such as the first child of a series, finds
    // the event in progress.
    State = InProgress;
    OnStart();
}

void BaseRaceEvent::Complete() {
    State = Completed;
    OnComplete();
}

std::shared_ptr<RaceEventCompetitor> BaseRaceEvent::GetCompetitor(ObjectId id) const {
    // Goes through the virtual getter, so a series searches the list of its current child.
    for (const auto& competitor : GetCompetitors())
        if (competitor->Id == id)
            return competitor;
    return nullptr;
}

std::shared_ptr<RaceEventCompetitor> BaseRaceEvent::GetLocalHumanPlayerCompetitor(int index) const {
    return GetCompetitor(PlayerState::MakePlayerGUID(index, false));
}

std::shared_ptr<RaceEventResult> BaseRaceEvent::GetResultForCompetitor(ObjectId id) const {
    const int index = IndexOfResult(Results, id);
    return index < 0 ? nullptr : Results[index];
}

void BaseRaceEvent::AddCompetitor(std::shared_ptr<RaceEventCompetitor> competitor) {
    Competitors.push_back(std::move(competitor));
}

void BaseRaceEvent::AddCompetitors(RaceEventCompetitors competitors) {
    Competitors.insert(Competitors.end(), competitors.begin(), competitors.end());
}

std::shared_ptr<RaceEvent> RaceEventUtils::GetSingleRaceEvent(std::shared_ptr<IRaceEvent> event) {
    // Descends through nested series. One without a current child gives null, which ends the loop
    // and makes the result null.
    while (const auto composite = std::dynamic_pointer_cast<CompositeRaceEvent>(event))
        event = composite->GetCurrent();
    return std::dynamic_pointer_cast<RaceEvent>(event);
}

} // namespace Orvo::Velmora
