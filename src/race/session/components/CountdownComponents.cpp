/*
 * Changes a race's countdown on an event and announces its course through other events. The first
 * component writes to the countdown provider; the second reads the remaining time from it each
 * frame and compares it with the frame before. Both measure against the race time of the time
 * provider, so they share no state directly.
 */
#include "race/session/components/CountdownComponents.h"

#include "race/providers/modes/BudgetDataProviders.h"
#include "race/providers/timing/TimeDataProvider.h"
#include "race/session/cast/RaceGameState.h"

#include <cmath>

namespace Orvo::Velmora {

REFLECT(CountdownGameComponent, BaseRaceGameComponent) {
    FIELD(ModifyTimeEvent);
    FIELD(ReplaceTime);
}

void CountdownGameComponent::Init() {
    const RaceGameState& state = *RaceGameState::Current();
    CountdownDataProviderReference = state.RequireProvider<CountdownDataProvider>();
    timeDataProvider = state.RequireProvider<TimeDataProvider>();
    Register();
}

void CountdownGameComponent::Uninit() {
    GameEvent::Unregister(ModifyTimeEvent, this, &CountdownGameComponent::OnModifyTime);
}

void CountdownGameComponent::SetReplaceTime(bool replace) {
    // The mode in force is the one noted at registration, so the handler is taken off and
    // registered again; setting the field alone would change nothing until then.
    Uninit();
    ReplaceTime = replace;
    Register();
}

void CountdownGameComponent::Register() {
    OriginalSelection = ReplaceTime;
    ModifyTimeEvent->Register(this, &CountdownGameComponent::OnModifyTime);
}

void CountdownGameComponent::OnModifyTime() {
    if (TimeList.empty())
        return;
    // Holds the index at the last entry. With amounts 30 and 20, the first raise uses 30, the
    // second 20, and the third finds index 2, brings it back to 1 and uses 20 again.
    ListPointer = std::min(ListPointer, TimeList.size() - 1);
    const double amount = TimeList[ListPointer++];
    // A replacement is given as a point on the race clock: at 40 s, an amount of 15 sets the
    // countdown to 55.
    if (OriginalSelection)
        CountdownDataProviderReference->SetNewCountdown(timeDataProvider->RaceTime().TotalSeconds() + amount);
    else
        CountdownDataProviderReference->AddBonusTime(amount);
}

REFLECT(CountdownTrackerGameComponent, BaseRaceGameComponent) {
    FIELD(timeLimitReachedEvent);
    FIELD(timeLimitExtendedEvent);
    FIELD(timeTickEvent);
    FIELD(criticalSeconds);
    FIELD(criticalTimeTickEvent);
}

void CountdownTrackerGameComponent::Init() {
    // Clears the remaining time and the latest event, so that a repeated Init announces from the
    // start again.
    Uninit();
    const RaceGameState& state = *RaceGameState::Current();
    countdownDataProvider = state.GetRaceDataProvider<CountdownDataProvider>();
    timeDataProvider = state.GetRaceDataProvider<TimeDataProvider>();
}

void CountdownTrackerGameComponent::Uninit() {
    countdownDataProvider = nullptr;
    timeDataProvider = nullptr;
    remainingTimeSeconds = 0.0;
    latestEvent = nullptr;
}

void CountdownTrackerGameComponent::OnFrame() {
    if (!countdownDataProvider || !timeDataProvider)
        return;
    const double previous = remainingTimeSeconds;
    remainingTimeSeconds = countdownDataProvider->GetRemainingTime(timeDataProvider->RaceTime().TotalSeconds());
    AnnounceLimit();
    AnnounceTick(previous);
}

void CountdownTrackerGameComponent::AnnounceLimit() {
    const Asset<GameEvent>& event = remainingTimeSeconds <= 0.0 ? timeLimitReachedEvent : timeLimitExtendedEvent;
    // Each state is announced on entering it, not on every frame. Time added after the limit was
    // reached makes the extended event differ from the latest one, and so raises it again.
    if (event && event != latestEvent) {
        event->Raise();
        latestEvent = event;
    }
}

void CountdownTrackerGameComponent::AnnounceTick(double previousSeconds) {
    const double second = std::ceil(remainingTimeSeconds);
    // Ticks when the rounded-up second falls: from 5.2 to 4.9 it goes from 6 to 5. The first frame
    // compares with 0 and added time raises the second, so neither ticks.
    if (second >= std::ceil(previousSeconds) || !timeTickEvent)
        return;
    timeTickEvent->Raise();
    // The lower bound leaves out the tick that reaches zero.
    if (second >= 1.0 && second <= criticalSeconds)
        GameEvent::RaiseIfSet(criticalTimeTickEvent);
}

} // namespace Orvo::Velmora
