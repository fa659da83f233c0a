#include "race/events/FakeRaceData.h"

#include "db/VKZGameDBSystem.h"
#include "platform/math/Random.h"

namespace Orvo::VKZ {

TimeSpan FakeRaceData::GetLapTime(const Asset<VKZDBTrack>& track, const Asset<VKZDBWeather>& weather,
                                  const Asset<VKZDBDriver>& driver, const Asset<VKZDBDifficulty>& difficulty,
                                  float skill) {
    const VKZDBFakeRaceDataConfig& config = *GameDBSystem::Instance()->FakeRaceDataConfig();
    const double lap = track->GetBaseLapTime(difficulty) * weather->LapTimeModifier;
    const double inconsistency = driver->ConsistencyCurve.Evaluate(Random::Range(0.0f, 1.0f));

    // A good lap cannot gain more than lies between the base time and the best that the track allows.
    const double largestGain = std::min<double>((lap - track->MinLapTime) / lap, config.FluctuationMagnitude);
    const bool isSlow = Random::Range(0.0f, 1.0f) > 0.5f;
    const double fluctuation = inconsistency * (isSlow ? config.FluctuationMagnitude : -largestGain);
    return TimeSpan::FromSeconds(lap + lap * config.WorstSkillTimeIncrement * (1.0f - skill) + lap * fluctuation);
}

} // namespace Orvo::VKZ
