// The game's circuits and the times to beat on them. The bake writes these rows from each circuit's description.
#pragma once

#include "db/TrackRecords.h"
#include "db/Trophy.h"
#include "db/VKZOptionRecords.h"
#include "platform/math/TimeSpan.h"

namespace Orvo::VKZ {

/// The side of the road that pole position is on.
class VKZDBPolePosition : public DBItem {
public:
    ObjectId TextId;
};

class VKZDBTrack : public DBTrack {
public:
    struct BaseLapTimePerDifficulty {
        Asset<VKZDBDifficulty> Difficulty;
        double BaseLapTime = 0.0; ///< Seconds.
    };

    /// In seconds. Throws when the track has none for the difficulty.
    double GetBaseLapTime(const Asset<VKZDBDifficulty>& difficulty) const;

    float BorderDistanceOnStart = 0.0f; ///< Metres that the AI keeps from the border at the start.
    AssetReferenceAtlasedSprite TrackScreenshotSprite;
    ObjectId TrackName; ///< Text ids.
    ObjectId TrackLongName;
    std::vector<BaseLapTimePerDifficulty> BaseLapTimes;
    double MinLapTime = 60.0; ///< Seconds.
    Asset<DBCountry> Country;
    float LengthInMeters = 0.0f;
    ObjectId LocationNameTextId;
    Asset<VKZDBPolePosition> PolePosition;
    int RightCorner = 0; ///< How many there are.
    int LeftCorner = 0;
    AssetReference Checkpoints;
    AssetReference Penalties;
    std::string LapTimeLeaderboardId;
    ObjectId AddressablesDependencyKey;
};

/// The trophy times of one track. Its look-ups throw when a difficulty or tier has no entry.
class VKZDBTimeAttackTarget : public DBItem {
public:
    struct DifficultyTrophyTime {
        Asset<VKZDBDifficulty> Difficulty;
        Trophy::Tier Tier = Trophy::Tier::None;
        double Time = 0.0; ///< Seconds.
    };

    double GetSeconds(ObjectId difficultyId, Trophy::Tier tier) const;
    TimeSpan GetTime(ObjectId difficultyId, Trophy::Tier tier) const;
    /// The best tier whose time is beaten; equalling it is not enough.
    Trophy::Tier GetTrophy(ObjectId difficultyId, TimeSpan time) const;

    Asset<VKZDBTrack> Track;
    std::vector<DifficultyTrophyTime> targets;
};

/// Shapes the lap times of races that are skipped or simulated.
class VKZDBFakeRaceDataConfig : public DBItem {
public:
    float WorstSkillTimeIncrement = 0.3f; ///< The fraction of the base lap time that skill 0 adds.
    float FluctuationMagnitude = 10.0f;   ///< Seconds: the bound of the random deviation.
};

class VKZDBTimeAttackTargetTable : public DBTable<VKZDBTimeAttackTarget> {};

} // namespace Orvo::VKZ
