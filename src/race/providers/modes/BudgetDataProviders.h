// Providers that measure nothing: they hold what a race mode has configured, for its rules and the display to read.
#pragma once

#include "platform/math/OrderedMap.h"
#include "platform/math/TimeSpan.h"
#include "race/providers/BaseRaceDataProvider.h"

namespace Orvo::Velmora {

class Checkpoint;

/// The time budget of a race against the clock, in seconds of race time.
class CountdownDataProvider final : public BaseRaceDataProvider {
public:
    void Init(RaceGameState&) override {}
    void Uninit() override {}

    void SetStartingCountdown(double time) { StartingCountdown = time; }
    void AddBonusTime(double time) { BonusTime += time; }
    /// Replaces the whole budget, bonuses included.
    void SetNewCountdown(double time);

    double GetCountdownTime() const { return StartingCountdown + BonusTime; }
    /// Never negative.
    double GetRemainingTime(double elapsedRaceTimeSeconds) const;

    double StartingCountdown = 0.0;
    double BonusTime = 0.0;
};

/// The times to beat. Its look-ups throw when there is no such entry.
class TargetTimeDataProvider final : public BaseRaceDataProvider {
public:
    void Init(RaceGameState&) override {}
    void Uninit() override {}

    TimeSpan GetTargetTime(const Checkpoint& checkpoint) const;
    TimeSpan GetLapTargetTime() const { return TargetTimes.at(TargetTimes.size() - 1); }

    std::vector<TimeSpan> TargetTimes; ///< By the checkpoints' indices; the last is the lap's.
};

class SpeedThresholdDataProvider final : public BaseRaceDataProvider {
public:
    void Init(RaceGameState&) override {}
    void Uninit() override {}

    void SetThreshold(std::string_view key, float value) { thresholds[std::string(key)] = value; }
    /// 0 for a key that was never set.
    float GetThreshold(std::string_view key) const;

private:
    OrderedMap<std::string, float> thresholds;
};

} // namespace Orvo::Velmora
