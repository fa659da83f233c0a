/*
 * Describes the game mode records for reflection, and copies the settings of one record into
 * another even when their classes differ. Each CopyFrom below the root first calls its parent's,
 * then casts the source to its own class and takes its own fields only if the cast succeeds, so
 * two records exchange just the levels that they share. The per-track tables are searched by track
 * id.
 */
#include "race/events/GameModeConfs.h"

namespace Orvo::Velmora {

REFLECT(DBGameModeConf, DBItem) {
    FIELD(Prototype);
}

REFLECT(DBRaceGameModeConf, DBGameModeConf) {
    FIELD(StartingGridId);
}

REFLECT(DBLapsRaceGameModeConf, DBRaceGameModeConf) {
    FIELD(NumLaps);
}

REFLECT(DBPracticeGameModeConf, DBLapsRaceGameModeConf) {}

REFLECT(DBQualyGameModeConf, DBLapsRaceGameModeConf) {
    FIELD(TimeoutSeconds);
}

REFLECT(DBSpeedCamGameModeConf::PerTrackVariables) {
    FIELD(trackId);
    FIELD(speedCamCount);
    FIELD(checkpointTimes);
}

REFLECT(DBSpeedCamGameModeConf, DBLapsRaceGameModeConf) {
    FIELD(StartingTimeOutSeconds);
    FIELD(perTrackVariables);
}

REFLECT(DBTimeAttackGameModeConf::TrackCheckpointTimes) {
    FIELD(trackId);
    FIELD(checkpointTimes);
}

REFLECT(DBTimeAttackGameModeConf, DBLapsRaceGameModeConf) {
    FIELD(StartingTimeOutSeconds);
    FIELD(trackCheckpointTimesMap);
}

REFLECT(DBOvertakeGameModeConf, DBLapsRaceGameModeConf) {
    FIELD(TimeoutSeconds);
    FIELD(TimeBonusOnOvertake);
    FIELD(MinSpeed);
    FIELD(AISkillCurve);
    FIELD(AIMaxSpeedCurve);
    FIELD(AISpawnDistanceCurve);
    FIELD(FirstDisplacementSplinePoints);
}

REFLECT(DBEnduranceGameModeConf, DBRaceGameModeConf) {
    FIELD(TimeLimitSeconds);
    FIELD(TimeIncrements);
    FIELD(MinSpeedKmH);
}

REFLECT(DBCompositeRaceGameModeConf, DBRaceGameModeConf) {
    FIELD(Confs);
}

REFLECT(DBAutotuningGameModeConf, DBRaceGameModeConf) {}

namespace {

// Serves both per-track tables, since each entry type has a trackId. The first of duplicate ids
// wins, and the pointer holds only until the vector changes.
template<class Entry>
const Entry* FindTrackEntry(const std::vector<Entry>& entries, ObjectId trackId) {
    const auto found = std::ranges::find(entries, trackId, &Entry::trackId);
    return found == entries.end() ? nullptr : &*found;
}

} // namespace

// The root of the chain: the fields of DBItem, below this class, are left alone.
void DBGameModeConf::CopyFrom(const DBGameModeConf& inConf) {
    Prototype = inConf.Prototype;
}

void DBRaceGameModeConf::CopyFrom(const DBGameModeConf& inConf) {
    DBGameModeConf::CopyFrom(inConf);
    if (const auto* in = dynamic_cast<const DBRaceGameModeConf*>(&inConf))
        StartingGridId = in->StartingGridId;
}

void DBLapsRaceGameModeConf::CopyFrom(const DBGameModeConf& inConf) {
    DBRaceGameModeConf::CopyFrom(inConf);
    if (const auto* in = dynamic_cast<const DBLapsRaceGameModeConf*>(&inConf))
        NumLaps = in->NumLaps;
}

// From an endurance record, for example, this takes Prototype and StartingGridId, and leaves
// NumLaps and TimeoutSeconds as they were.
void DBQualyGameModeConf::CopyFrom(const DBGameModeConf& inConf) {
    DBLapsRaceGameModeConf::CopyFrom(inConf);
    if (const auto* in = dynamic_cast<const DBQualyGameModeConf*>(&inConf))
        TimeoutSeconds = in->TimeoutSeconds;
}

void DBSpeedCamGameModeConf::CopyFrom(const DBGameModeConf& inConf) {
    DBLapsRaceGameModeConf::CopyFrom(inConf);
    if (const auto* in = dynamic_cast<const DBSpeedCamGameModeConf*>(&inConf)) {
        StartingTimeOutSeconds = in->StartingTimeOutSeconds;
        // An empty table in the source leaves the present one in place, although the starting
        // timeout has been taken over.
        if (!in->perTrackVariables.empty())
            perTrackVariables = in->perTrackVariables;
    }
}

// Points into this record, so the result must not be kept past a change of the table. Null means
// that the track has no entry; an entry without times gives an empty list.
const std::vector<double>* DBSpeedCamGameModeConf::GetCheckpointTimes(ObjectId trackId) const {
    const PerTrackVariables* entry = FindTrackEntry(perTrackVariables, trackId);
    return entry ? &entry->checkpointTimes : nullptr;
}

// 0 is the answer both for a track without an entry and for an entry whose count is 0.
int DBSpeedCamGameModeConf::GetSpeedCamCount(ObjectId trackId) const {
    const PerTrackVariables* entry = FindTrackEntry(perTrackVariables, trackId);
    return entry ? entry->speedCamCount : 0;
}

void DBTimeAttackGameModeConf::CopyFrom(const DBGameModeConf& inConf) {
    DBLapsRaceGameModeConf::CopyFrom(inConf);
    if (const auto* in = dynamic_cast<const DBTimeAttackGameModeConf*>(&inConf)) {
        StartingTimeOutSeconds = in->StartingTimeOutSeconds;
        // The same rule as for the speed camera table: only a table with entries replaces the
        // present one.
        if (!in->trackCheckpointTimesMap.empty())
            trackCheckpointTimesMap = in->trackCheckpointTimesMap;
    }
}

// Builds a new list at each call, with the stored seconds turned into time spans: 62.5 becomes 1
// minute 2.5 seconds. An entry without times gives an empty list, and only a missing entry gives
// none.
std::optional<std::vector<TimeSpan>> DBTimeAttackGameModeConf::GetCheckpointTimes(ObjectId trackId) const {
    const TrackCheckpointTimes* entry = FindTrackEntry(trackCheckpointTimesMap, trackId);
    if (!entry)
        return std::nullopt;
    std::vector<TimeSpan> times;
    for (const double seconds : entry->checkpointTimes)
        times.push_back(TimeSpan::FromSeconds(seconds));
    return times;
}

// Unlike the per-track tables, these fields are taken over without a check for empty ones.
void DBOvertakeGameModeConf::CopyFrom(const DBGameModeConf& inConf) {
    DBLapsRaceGameModeConf::CopyFrom(inConf);
    if (const auto* in = dynamic_cast<const DBOvertakeGameModeConf*>(&inConf)) {
        TimeoutSeconds = in->TimeoutSeconds;
        TimeBonusOnOvertake = in->TimeBonusOnOvertake;
        MinSpeed = in->MinSpeed;
        AISkillCurve = in->AISkillCurve;
        AIMaxSpeedCurve = in->AIMaxSpeedCurve;
        AISpawnDistanceCurve = in->AISpawnDistanceCurve;
        FirstDisplacementSplinePoints = in->FirstDisplacementSplinePoints;
    }
}

// This class descends from the race record and not from the laps one, so a copy between an
// endurance and a laps mode leaves the lap count alone.
void DBEnduranceGameModeConf::CopyFrom(const DBGameModeConf& inConf) {
    DBRaceGameModeConf::CopyFrom(inConf);
    if (const auto* in = dynamic_cast<const DBEnduranceGameModeConf*>(&inConf)) {
        TimeLimitSeconds = in->TimeLimitSeconds;
        TimeIncrements = in->TimeIncrements;
        MinSpeedKmH = in->MinSpeedKmH;
    }
}

// Replaces the whole list and does not add to it. A source that is not composite leaves the list
// as it is.
void DBCompositeRaceGameModeConf::CopyFrom(const DBGameModeConf& inConf) {
    DBRaceGameModeConf::CopyFrom(inConf);
    if (const auto* in = dynamic_cast<const DBCompositeRaceGameModeConf*>(&inConf))
        Confs = in->Confs;
}

} // namespace Orvo::Velmora
