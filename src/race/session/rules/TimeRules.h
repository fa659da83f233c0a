// The rules that end a race by the clock. They check every frame, and only while they hold their providers.
#pragma once

#include "race/session/rules/BaseRaceRule.h"

namespace Orvo::Velmora {

class CountdownDataProvider;
class SpeedThresholdDataProvider;
class TimeDataProvider;
class VehicleDataProvider;

class ElapsedTimeRaceRule final : public BaseRaceRule {
public:
    void Init() override;
    void Uninit() override { TimeDataProvider = nullptr; }
    void OnFrame() override;
    void SetupMaxTime(int seconds) { MaxTime = seconds; }

    int MaxTime = 0; ///< Seconds of race time.

private:
    Ref<Velmora::TimeDataProvider> TimeDataProvider;
};

/// It checks before the mode has written its budget, so the provider's template must hold a positive one.
class CountdownRaceRule : public BaseRaceRule {
public:
    void Init() override;
    void Uninit() override;
    void OnFrame() override;

protected:
    virtual bool IsVerifyConditionReached() const { return IsCountdownExpired(); }
    bool IsCountdownExpired() const;

    Ref<CountdownDataProvider> CountdownDataProviderReference;
    Ref<TimeDataProvider> TimeDataProviderReference;
};

/// Once the budget is spent, the race goes on for as long as the human keeps up the minimum speed.
class CountdownAndMinSpeedRaceRule final : public CountdownRaceRule {
public:
    void Init() override;
    void Uninit() override;

    std::string MinSpeedKey; ///< Names a threshold of the speed threshold provider.

private:
    bool IsVerifyConditionReached() const override { return IsCountdownExpired() && IsSpeedBelowMin(); }
    bool IsSpeedBelowMin() const;

    Ref<VehicleDataProvider> humanPlayerVehicleDataProvider;
    Ref<SpeedThresholdDataProvider> speedThresholdDataProvider;
};

} // namespace Orvo::Velmora
