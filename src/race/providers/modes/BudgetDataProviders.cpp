/*
 * Does the small sums and look-ups on the configured budgets, target times and speed thresholds.
 */
#include "race/providers/modes/BudgetDataProviders.h"

#include "race/providers/checkpoints/Checkpoint.h"

namespace Orvo::Velmora {

REFLECT(CountdownDataProvider, BaseRaceDataProvider) {
    FIELD(StartingCountdown);
    FIELD(BonusTime);
}

REFLECT(TargetTimeDataProvider, BaseRaceDataProvider) {
    FIELD(TargetTimes);
}

REFLECT(SpeedThresholdDataProvider, BaseRaceDataProvider) {}

void CountdownDataProvider::SetNewCountdown(double time) {
    StartingCountdown = time;
    // Cleared so that the new total is exactly the time given.
    BonusTime = 0.0;
}

double CountdownDataProvider::GetRemainingTime(double elapsedRaceTimeSeconds) const {
    // With 60 s and a 10 s bonus, 75 s elapsed gives 0, not -5.
    return std::max(GetCountdownTime() - elapsedRaceTimeSeconds, 0.0);
}

TimeSpan TargetTimeDataProvider::GetTargetTime(const Checkpoint& checkpoint) const {
    // A negative index turns into a huge size_t, so it throws too.
    return TargetTimes.at(static_cast<size_t>(checkpoint.Index));
}

float SpeedThresholdDataProvider::GetThreshold(std::string_view key) const {
    const float* threshold = thresholds.TryGet(key);
    return threshold ? *threshold : 0.0f;
}

} // namespace Orvo::Velmora
