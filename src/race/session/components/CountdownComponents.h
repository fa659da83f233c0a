// The two components of a race against a time budget: one tops the budget up, and one announces how it runs down.
// Times are in seconds.
#pragma once

#include "core/events/GameEvent.h"
#include "race/session/components/BaseRaceGameComponent.h"

namespace Orvo::Velmora {

class CountdownDataProvider;
class TimeDataProvider;

/// Changes the countdown at each raise of its event, by the next amount of its list. The last amount repeats.
class CountdownGameComponent final : public BaseRaceGameComponent {
public:
    void Init() override;
    void Uninit() override;

    void SetTimeList(std::vector<double> list) { TimeList = std::move(list); }
    void SetReplaceTime(bool replace);

    Asset<GameEvent> ModifyTimeEvent;
    bool ReplaceTime = false; ///< The amount is all the time that is left, instead of a bonus.

private:
    void Register();
    void OnModifyTime();

    Ref<CountdownDataProvider> CountdownDataProviderReference;
    Ref<TimeDataProvider> timeDataProvider;
    std::vector<double> TimeList;
    size_t ListPointer = 0;
    bool OriginalSelection = false; ///< ReplaceTime as it was at the registration, which is what counts.
};

class CountdownTrackerGameComponent final : public BaseRaceGameComponent {
public:
    void Init() override;
    void Uninit() override;
    void OnFrame() override;

    double RemainingTimeSeconds() const { return remainingTimeSeconds; }

    Asset<GameEvent> timeLimitReachedEvent;
    Asset<GameEvent> timeLimitExtendedEvent; ///< There is time left, for the first time or again.
    Asset<GameEvent> timeTickEvent;          ///< Once a whole second.
    int criticalSeconds = 5;
    Asset<GameEvent> criticalTimeTickEvent; ///< After each tick of the last seconds.

private:
    void AnnounceLimit();
    void AnnounceTick(double previousSeconds);

    Ref<CountdownDataProvider> countdownDataProvider;
    Ref<TimeDataProvider> timeDataProvider;
    double remainingTimeSeconds = 0.0;
    Asset<GameEvent> latestEvent;
};

} // namespace Orvo::Velmora
