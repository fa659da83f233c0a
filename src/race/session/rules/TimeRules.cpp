/*
 * Compares the race time with a limit on every frame and reports through the base class's latch.
 * One rule holds its limit itself; the countdown rules read theirs from a provider each time, and
 * one of them also weighs the human's speed.
 */
#include "race/session/rules/TimeRules.h"

#include "core/math/MathUtils.h"
#include "race/providers/modes/BudgetDataProviders.h"
#include "race/providers/timing/TimeDataProvider.h"
#include "race/session/cast/RaceGameState.h"
#include "race/session/cast/RacePlayerController.h"
#include "vehicle/Vehicle.h"

namespace Orvo::Velmora {

REFLECT(ElapsedTimeRaceRule, BaseRaceRule) {
    FIELD(MaxTime);
}

void ElapsedTimeRaceRule::Init() {
    TimeDataProvider = RaceGameState::Current()->GetRaceDataProvider<Velmora::TimeDataProvider>();
}

void ElapsedTimeRaceRule::OnFrame() {
    // With MaxTime at 90, the first frame at 90 seconds or later reports. A MaxTime of 0 is met as
    // soon as the race time reads 0.
    if (!IsVerified() && TimeDataProvider && TimeDataProvider->RaceTime().TotalSeconds() >= MaxTime)
        Verified();
}

REFLECT(CountdownRaceRule, BaseRaceRule) {}

void CountdownRaceRule::Init() {
    const RaceGameState& state = *RaceGameState::Current();
    CountdownDataProviderReference = state.GetRaceDataProvider<CountdownDataProvider>();
    TimeDataProviderReference = state.GetRaceDataProvider<TimeDataProvider>();
}

void CountdownRaceRule::Uninit() {
    CountdownDataProviderReference = nullptr;
    TimeDataProviderReference = nullptr;
}

void CountdownRaceRule::OnFrame() {
    if (!IsVerified() && IsVerifyConditionReached())
        Verified();
}

bool CountdownRaceRule::IsCountdownExpired() const {
    // A missing provider counts as not expired. The budget is read afresh, so raising it postpones
    // the end: at 60 seconds a budget of 60 is spent, one of 75 is not.
    return CountdownDataProviderReference && TimeDataProviderReference &&
           TimeDataProviderReference->RaceTime().TotalSeconds() >= CountdownDataProviderReference->GetCountdownTime();
}

REFLECT(CountdownAndMinSpeedRaceRule, CountdownRaceRule) {}

void CountdownAndMinSpeedRaceRule::Init() {
    CountdownRaceRule::Init();
    const Ref<RacePlayerController> human = RacePlayerController::LocalHuman();
    humanPlayerVehicleDataProvider = human ? human->GetVehicle()->GetVehicleDataProvider() : nullptr;
    speedThresholdDataProvider = RaceGameState::Current()->RequireProvider<SpeedThresholdDataProvider>();
}

void CountdownAndMinSpeedRaceRule::Uninit() {
    humanPlayerVehicleDataProvider = nullptr;
    // Without this reference the countdown never counts as expired, so the speed test is no longer
    // reached.
    CountdownDataProviderReference = nullptr;
}

bool CountdownAndMinSpeedRaceRule::IsSpeedBelowMin() const {
    // Without a human the speed counts as 0, which is below any positive minimum. Otherwise 10 m/s
    // becomes 36 km/h and falls short of a threshold of 40.
    const float speed = humanPlayerVehicleDataProvider ? humanPlayerVehicleDataProvider->GetSpeed() : 0.0f;
    return speed * MathUtils::MS_TO_KMH < speedThresholdDataProvider->GetThreshold(MinSpeedKey);
}

} // namespace Orvo::Velmora
