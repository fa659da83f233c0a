// What a race is run with: its cast, its starting grid and the parameters of its mode. The database's records are
// read-only, so each race event holds a copy. Times are in seconds.
#pragma once

#include "db/DBGamePrototype.h"
#include "platform/math/Curve.h"
#include "platform/math/TimeSpan.h"

namespace Orvo::Velmora {

class DBGameModeConf : public DBItem {
public:
    /// Takes the described fields of every class that the two records share, and leaves the others and the id alone.
    virtual void CopyFrom(const DBGameModeConf& inConf);

    Asset<DBGamePrototype> Prototype;
    ObjectId ResultsHeadingId; ///< The text over its results, where it is not the results' own.
    ObjectId GridHeadingId;    ///< The text over its starting grid, where it is not the grid's own.
};

class DBRaceGameModeConf : public DBGameModeConf {
public:
    ObjectId StartingGridId; ///< One of the grids of the track's scene.
};

class DBLapsRaceGameModeConf : public DBRaceGameModeConf {
public:
    int NumLaps = 0;
};

class DBPracticeGameModeConf : public DBLapsRaceGameModeConf {};

class DBQualyGameModeConf : public DBLapsRaceGameModeConf {
public:
    int TimeoutSeconds = 1000;
};

class DBSpeedCamGameModeConf : public DBLapsRaceGameModeConf {
public:
    struct PerTrackVariables {
        void CopyFrom(const PerTrackVariables& in) { *this = in; }

        ObjectId trackId;
        int speedCamCount = 0;
        std::vector<double> checkpointTimes;
    };

    /// An empty list in the other record leaves this one's.
    void CopyFrom(const DBGameModeConf& inConf) override;

    /// The record's own list; null for a track that has none.
    const std::vector<double>* GetCheckpointTimes(ObjectId trackId) const;
    /// 0 for a track that has none.
    int GetSpeedCamCount(ObjectId trackId) const;

    int StartingTimeOutSeconds = 1000;
    std::vector<PerTrackVariables> perTrackVariables;
};

class DBTimeAttackGameModeConf : public DBLapsRaceGameModeConf {
public:
    struct TrackCheckpointTimes {
        void CopyFrom(const TrackCheckpointTimes& in) { *this = in; }

        ObjectId trackId;
        std::vector<double> checkpointTimes;
    };

    /// An empty list in the other record leaves this one's.
    void CopyFrom(const DBGameModeConf& inConf) override;

    std::optional<std::vector<TimeSpan>> GetCheckpointTimes(ObjectId trackId) const;

    int StartingTimeOutSeconds = 1000;
    std::vector<TrackCheckpointTimes> trackCheckpointTimesMap;
};

class DBOvertakeGameModeConf : public DBLapsRaceGameModeConf {
public:
    int TimeoutSeconds = 1000;
    std::vector<double> TimeBonusOnOvertake;
    float MinSpeed = 0.0f;
    Curve AISkillCurve;
    Curve AIMaxSpeedCurve;
    Curve AISpawnDistanceCurve;
    int FirstDisplacementSplinePoints = 0;
};

class DBEnduranceGameModeConf : public DBRaceGameModeConf {
public:
    double TimeLimitSeconds = 30.0;
    std::vector<double> TimeIncrements{10.0};
    float MinSpeedKmH = 50.0f;
};

class DBCompositeRaceGameModeConf : public DBRaceGameModeConf {
public:
    std::vector<Asset<DBRaceGameModeConf>> Confs; ///< The event's races, in order.
};

class DBAutotuningGameModeConf : public DBRaceGameModeConf {};

} // namespace Orvo::Velmora
