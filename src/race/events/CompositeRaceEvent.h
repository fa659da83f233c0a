// A series of events run one after another, such as a weekend's qualifying and race.
// Successive calls of Proceed start a child and complete it in turn; completing the last completes the series.
#pragma once

#include "race/events/RaceEvent.h"

namespace Orvo::Velmora {

class CompositeRaceEvent : public BaseRaceEvent {
public:
    /// Those of the current child.
    const RaceEventCompetitors& GetCompetitors() const override;
    /// Re-arms the current child, or the last one of a completed series, so that the next Proceed runs it again.
    void Restart() override;
    void Reset() override;
    /// Goes to the end of the current child without racing it.
    virtual void Skip();
    virtual void SkipToComplete();

    // These give none outside the list.
    std::shared_ptr<BaseRaceEvent> GetEvent(int index) const;
    std::shared_ptr<BaseRaceEvent> GetCurrent() const { return GetEvent(CurrentEventIndex); }
    std::shared_ptr<BaseRaceEvent> GetPrevious() const { return GetEvent(CurrentEventIndex - 1); }
    std::shared_ptr<BaseRaceEvent> GetNext() const { return GetEvent(CurrentEventIndex + 1); }
    std::shared_ptr<RaceEvent> GetLastCompletedEvent() const;

    void StartNextChildEvent();
    /// Only once the series has started. Before that, its builder fills Events.
    void AddEvent(std::shared_ptr<BaseRaceEvent> event);

    std::vector<std::shared_ptr<BaseRaceEvent>> Events;
    int CurrentEventIndex = -1; ///< Being run, or run last.
    std::vector<bool> Skipped;  ///< For each child, from the start on.
    bool StartNextEventOnChildComplete = false;

protected:
    void ProceedToComplete() override;
    void OnStart() override;

    virtual void StartChildEvent(BaseRaceEvent& child);
    virtual void CompleteChildEvent(BaseRaceEvent& child) { OnChildEventComplete(child); }
    virtual void SkipChildEvent(int index, BaseRaceEvent& child);
    virtual void ResetChildEvent(int index, BaseRaceEvent& child);
    virtual void OnChildEventReset(int /*index*/, BaseRaceEvent& /*child*/) {}
    virtual void OnChildEventComplete(BaseRaceEvent& /*child*/) {}
    virtual void OnChildEventSkipped(BaseRaceEvent& /*child*/) {}
    virtual void OnBeforeChildEventStart(BaseRaceEvent& /*child*/) {}
    virtual void OnAfterChildEventStart(BaseRaceEvent& /*child*/) {}

private:
    int LastIndex() const { return static_cast<int>(Events.size()) - 1; }
    /// The highest child that has been touched.
    int FurthestIndex() const { return State == RaceEventState::Completed ? LastIndex() : CurrentEventIndex; }
};

} // namespace Orvo::Velmora

namespace Orvo::VKZ::VKZRaceEventUtils {

/// The event is a series whose opening session is running or still to run.
bool IsQualifyingInProgressOrNext(const std::shared_ptr<IRaceEvent>& event);

} // namespace Orvo::VKZ::VKZRaceEventUtils
