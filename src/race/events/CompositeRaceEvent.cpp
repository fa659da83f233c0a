/*
 * Runs a list of child events in order behind the same Proceed call that drives a single race.
 * State and CurrentEventIndex together say where the series stands; the index is -1 until the
 * first child starts. The first Proceed leads to OnStart, and later ones to ProceedToComplete,
 * which either starts the next child or passes the step to the current one. Reset and Restart move
 * the index back for another run.
 */
#include "race/events/CompositeRaceEvent.h"

#include "core/logging/LogManager.h"

namespace Orvo::Velmora {

using enum RaceEventState;

// The reference points into the child, which Events keeps alive after the local pointer is gone.
const RaceEventCompetitors& CompositeRaceEvent::GetCompetitors() const {
    const std::shared_ptr<BaseRaceEvent> current = GetCurrent();
    return current ? current->GetCompetitors() : Competitors;
}

std::shared_ptr<BaseRaceEvent> CompositeRaceEvent::GetEvent(int index) const {
    return index >= 0 && index <= LastIndex() ? Events[index] : nullptr;
}

// Walks back from the current child. GetEvent gives none below 0, which ends the loop, and does so
// at once while the index is -1.
std::shared_ptr<RaceEvent> CompositeRaceEvent::GetLastCompletedEvent() const {
    for (int index = CurrentEventIndex; const std::shared_ptr<BaseRaceEvent> child = GetEvent(index); --index) {
        if (const auto series = std::dynamic_pointer_cast<CompositeRaceEvent>(child))
            return series->GetLastCompletedEvent();
        if (const auto race = std::dynamic_pointer_cast<RaceEvent>(child); race && race->State == Completed)
            return race;
    }
    return nullptr;
}

void CompositeRaceEvent::AddEvent(std::shared_ptr<BaseRaceEvent> event) {
    if (State == NotStarted)
        return;
    Events.push_back(std::move(event));
    Skipped.resize(Events.size());
}

void CompositeRaceEvent::OnStart() {
    // A builder may fill Events directly, so the flags get their size here; Skipped.at throws for
    // an index beyond it.
    Skipped.assign(Events.size(), false);
    StartNextChildEvent();
}

void CompositeRaceEvent::StartNextChildEvent() {
    // The index moves first, so that the hooks around the start already see this child as the
    // current one.
    if (CurrentEventIndex < LastIndex())
        StartChildEvent(*Events[++CurrentEventIndex]);
}

void CompositeRaceEvent::StartChildEvent(BaseRaceEvent& child) {
    OnBeforeChildEventStart(child);
    child.Proceed();
    OnAfterChildEventStart(child);
}

void CompositeRaceEvent::ProceedToComplete() {
    const std::shared_ptr<BaseRaceEvent> child = GetCurrent();
    if (!child || child->State == NotStarted)
        return;
    // The child was completed by an earlier step that did not start the next one, or Restart has
    // stepped the index back.
    if (child->State == Completed) {
        StartNextChildEvent();
        return;
    }
    child->Proceed();
    if (child->State != Completed)
        return;
    CompleteChildEvent(*child);
    if (CurrentEventIndex == LastIndex())
        BaseRaceEvent::ProceedToComplete();
    else if (StartNextEventOnChildComplete)
        StartNextChildEvent();
}

void CompositeRaceEvent::Skip() {
    if (State == NotStarted)
        Proceed();
    if (GetCurrent() && GetCurrent()->State == Completed)
        Proceed();

    const std::shared_ptr<BaseRaceEvent> child = GetCurrent();
    if (!child || child->State != InProgress)
        return;
    if (const auto series = std::dynamic_pointer_cast<CompositeRaceEvent>(child))
        series->Skip();
    else
        SkipChildEvent(CurrentEventIndex, *child);
}

// The index is passed in because Proceed may start the next child, and so move CurrentEventIndex,
// before the flag is set.
void CompositeRaceEvent::SkipChildEvent(int index, BaseRaceEvent& child) {
    if (child.State == NotStarted)
        Proceed();
    if (child.State == InProgress) {
        Proceed();
        if (child.State == Completed) {
            Skipped.at(index) = true;
            OnChildEventSkipped(child);
        }
    } else if (State == Completed) {
        LogManager::Log(LogSeverity::WARNING, LogManager::GAME_MODE_CONTROLLER_LOGCTX,
                        "Can't skip RaceEvent {0} already completed!", Id.GetName());
    }
}

// With two plain races and no automatic start, the first pass completes child 0; the second starts
// and completes child 1, which completes the series.
void CompositeRaceEvent::SkipToComplete() {
    while (State != Completed) {
        Skip();
        // Nothing else tells a series that it is over when it is empty, or when its last child is itself a series.
        const std::shared_ptr<BaseRaceEvent> child = GetCurrent();
        if (const auto series = std::dynamic_pointer_cast<CompositeRaceEvent>(child))
            series->SkipToComplete();
        const bool isStuck = !child || child->State == NotStarted;
        if (State != Completed && (isStuck || (child->State == Completed && CurrentEventIndex == LastIndex())))
            Complete();
    }
}

void CompositeRaceEvent::Reset() {
    if (State == NotStarted)
        return;
    // State must still be the old one here: for a completed series, FurthestIndex gives the last
    // child.
    for (int index = FurthestIndex(); index >= 0; --index)
        ResetChildEvent(index, *Events[index]);
    State = NotStarted;
    CurrentEventIndex = -1;
    OnReset();
}

// With child 1 running, the index becomes 0 and the series stays in progress; the next Proceed
// finds child 0 completed and starts child 1. With child 0, the index becomes -1 and the series
// starts again through OnStart.
void CompositeRaceEvent::Restart() {
    const int index = FurthestIndex();
    if (State == NotStarted || index < 0)
        return;
    ResetChildEvent(index, *Events[index]);
    CurrentEventIndex = index - 1;
    State = index == 0 ? NotStarted : InProgress;
}

void CompositeRaceEvent::ResetChildEvent(int index, BaseRaceEvent& child) {
    child.Reset();
    Skipped.at(index) = false;
    OnChildEventReset(index, child);
}

} // namespace Orvo::Velmora

namespace Orvo::VKZ {

// Looks at the first child alone, so the answer is true again once that child has been reset.
bool VKZRaceEventUtils::IsQualifyingInProgressOrNext(const std::shared_ptr<IRaceEvent>& event) {
    const auto series = std::dynamic_pointer_cast<CompositeRaceEvent>(event);
    return series && !series->Events.empty() && series->Events.front()->State != RaceEventState::Completed;
}

} // namespace Orvo::VKZ
