// The lines that the AI can take on a track, and the lap times that it achieves there.
#pragma once

#include "db/TrackRecords.h"

namespace Orvo::Velmora {

class Spline;

/// Lap times by skill, for one track, vehicle and weather. The look-ups throw when there are too few times.
class AIPerformanceOnTrackData : public DBItem {
public:
    ObjectId TrackId() const { return mTrackId; }
    ObjectId VehicleId() const { return mVehicleId; }
    const Asset<DBWeather>& Weather() const { return mWeather; }

    float WorstTimeOnTrack() const { return mPerformancesOnTrack.at(0); }
    float BestTimeOnTrack() const { return mPerformancesOnTrack.at(mPerformancesOnTrack.size() - 1); }
    void SetTimes(std::vector<float> times) { mPerformancesOnTrack = std::move(times); }

    float GetTimeBySkill(float configSkillMiddleVal) const;
    /// The least skill that achieves the time. False when even the best time is slower.
    bool GetSkillByTime(float time, float& Skill) const;

    ObjectId mTrackId;
    ObjectId mVehicleId;
    Asset<DBWeather> mWeather;
    std::vector<float> mPerformancesOnTrack; ///< Seconds, evenly spaced from skill 0 (the worst) to skill 1.
};

class AITrackConfigData : public DBItem {
public:
    ObjectId TrackId() const { return mTrackId; }
    const std::vector<Asset<Spline>>& Splines() const { return mSplines; }
    const std::vector<Asset<AIPerformanceOnTrackData>>& Performances() const { return mPerformances; }

    /// Any one of the splines, whatever the lap time; none when there are none.
    Asset<Spline> SelectSpline(float refLapTime) const;

    ObjectId mTrackId;
    std::vector<Asset<Spline>> mSplines;
    std::vector<Asset<AIPerformanceOnTrackData>> mPerformances;
};

class AIPerformanceOnTrackDataTable : public DBTable<AIPerformanceOnTrackData> {};
class AITrackConfigDataTable : public DBTable<AITrackConfigData> {};

} // namespace Orvo::Velmora

namespace Orvo::VKZ {

/// The game's database holds it, as the AI describes it there.
class VKZDBAITrackConfigDataTable : public DBTable<AITrackConfigData> {};

} // namespace Orvo::VKZ
