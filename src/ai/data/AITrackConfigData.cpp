/*
 * Converts between a rider's skill and a lap time by interpolating in a list of times, and draws a
 * line for the rider to take. The two conversions undo each other only while the times fall from
 * one entry to the next.
 */
#include "ai/data/AITrackConfigData.h"

#include "db/VKZGameDBSystem.h"
#include "platform/math/Random.h"
#include "platform/reflect/ReflectMore.h"
#include "race/track/Spline.h"

namespace Orvo::Velmora {

REFLECT(AIPerformanceOnTrackData, DBItem) {
    FIELD(mTrackId);
    FIELD(mVehicleId);
    FIELD(mWeather);
    FIELD(mPerformancesOnTrack);
}

REFLECT(AITrackConfigData, DBItem) {
    FIELD(mTrackId);
    FIELD(mSplines);
    FIELD(mPerformances);
}

REFLECT(AIPerformanceOnTrackDataTable, DBTable<AIPerformanceOnTrackData>) {}
REFLECT(AITrackConfigDataTable, DBTable<AITrackConfigData>) {}
REFLECT(VKZ::VKZDBAITrackConfigDataTable, DBTable<AITrackConfigData>) {}

REFLECT_MORE(VKZ::GameDBSystem) {
    FIELD(AiTrackConfigDataTable);
}

// With times 100, 90, 80 and skill 0.75 the place is 1.5, halfway between 90 and 80, so 85. The
// index stops at the last span, so that skill 1 still has a next entry to read. It takes at least
// two times.
float AIPerformanceOnTrackData::GetTimeBySkill(float configSkillMiddleVal) const {
    const std::vector<float>& times = mPerformancesOnTrack;
    const int spans = static_cast<int>(times.size()) - 1;
    const float place = Math::Clamp01(configSkillMiddleVal) * static_cast<float>(spans);
    const auto index = static_cast<size_t>(std::max(0, std::min(Math::ToInt(place), spans - 1)));
    return Math::Lerp(times.at(index), times.at(index + 1), place - static_cast<float>(index));
}

// For 85 in 100, 90, 80 the first entry reached is 80, the place is 1.5 of 2 and the skill 0.75. A
// time slower than the first entry gives skill 0 and true.
bool AIPerformanceOnTrackData::GetSkillByTime(float time, float& Skill) const {
    const std::vector<float>& times = mPerformancesOnTrack;
    const auto reached = std::ranges::find_if(times, [time](float listed) { return listed <= time; });
    Skill = 0.0f;
    if (reached == times.end())
        return false;
    if (reached != times.begin()) {
        const auto slower = reached - 1;
        const float place = static_cast<float>(slower - times.begin()) + Math::InverseLerp(*slower, *reached, time);
        Skill = place / static_cast<float>(times.size() - 1);
    }
    return true;
}

Asset<Spline> AITrackConfigData::SelectSpline(float) const {
    if (mSplines.empty())
        return nullptr;
    // Drawn afresh on each call, so a caller that must stay on one line has to keep the result.
    return mSplines[static_cast<size_t>(Random::Range(0, static_cast<int>(mSplines.size())))];
}

} // namespace Orvo::Velmora
