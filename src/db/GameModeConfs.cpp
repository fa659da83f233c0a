/*
 * Describes the mode records to reflection and copies one record into another by those same
 * descriptions. A field left out of its class's list is therefore not carried over by CopyFrom.
 * The two modes with per-track lists wrap that copy to keep their own list when the other record
 * brings none, and look their entries up by track id.
 */
#include "db/GameModeConfs.h"

namespace Orvo::Velmora {

REFLECT(DBGameModeConf, DBItem) {
    FIELD(Prototype);
    FIELD(ResultsHeadingId);
    FIELD(GridHeadingId);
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

// Works for both kinds of per-track entry, as each has a trackId. The first match wins. The
// pointer leads into the list, so it holds only until the list changes.
template<class Entry>
const Entry* FindTrackEntry(const std::vector<Entry>& entries, ObjectId trackId) {
    const auto found = std::ranges::find(entries, trackId, &Entry::trackId);
    return found == entries.end() ? nullptr : &*found;
}

} // namespace

void DBGameModeConf::CopyFrom(const DBGameModeConf& inConf) {
    // The most derived class of both, then each of its bases up to this one, by their described fields.
    const Instance to = Instance::Of(*this);
    const Instance from = Instance::Of(inConf);
    const CloneMap noObjects;
    // Climbs from the target's class until the source is of that class too. From a
    // DBQualyGameModeConf into a DBTimeAttackGameModeConf it stops at DBLapsRaceGameModeConf, so
    // NumLaps is copied but the timeouts are not.
    const ClassInfo* shared = to.Class;
    while (!from.Class->IsA(*shared->Id))
        shared = shared->Base();
    // The walk ends before DBItem, which is why the id stays as it was.
    for (const ClassInfo* level = shared; level->IsA(typeid(DBGameModeConf)); level = level->Base()) {
        // Offsets count from the start of the class that declares the field, so both addresses are
        // first moved to that base.
        std::byte* target = static_cast<std::byte*>(to.Class->Upcast(to.Address, *level->Id));
        const std::byte* source = static_cast<const std::byte*>(from.Class->Upcast(from.Address, *level->Id));
        for (const FieldInfo& field : level->Fields)
            field.Type->Copy(target + field.Offset, source + field.Offset, noObjects);
    }
}

void DBSpeedCamGameModeConf::CopyFrom(const DBGameModeConf& inConf) {
    // Emptied first, so that a list still empty after the copy means the other record had no
    // entries or is of a class without this list. In both cases the old entries go back.
    std::vector<PerTrackVariables> own = std::exchange(perTrackVariables, {});
    DBGameModeConf::CopyFrom(inConf);
    if (perTrackVariables.empty())
        perTrackVariables = std::move(own);
}

const std::vector<double>* DBSpeedCamGameModeConf::GetCheckpointTimes(ObjectId trackId) const {
    const PerTrackVariables* entry = FindTrackEntry(perTrackVariables, trackId);
    return entry ? &entry->checkpointTimes : nullptr;
}

int DBSpeedCamGameModeConf::GetSpeedCamCount(ObjectId trackId) const {
    const PerTrackVariables* entry = FindTrackEntry(perTrackVariables, trackId);
    return entry ? entry->speedCamCount : 0;
}

void DBTimeAttackGameModeConf::CopyFrom(const DBGameModeConf& inConf) {
    // Set aside and emptied for the same reason as in DBSpeedCamGameModeConf::CopyFrom.
    std::vector<TrackCheckpointTimes> own = std::exchange(trackCheckpointTimesMap, {});
    DBGameModeConf::CopyFrom(inConf);
    if (trackCheckpointTimesMap.empty())
        trackCheckpointTimesMap = std::move(own);
}

std::optional<std::vector<TimeSpan>> DBTimeAttackGameModeConf::GetCheckpointTimes(ObjectId trackId) const {
    const TrackCheckpointTimes* entry = FindTrackEntry(trackCheckpointTimesMap, trackId);
    // A track without an entry differs from an entry without times, which gives an empty list.
    if (!entry)
        return std::nullopt;
    std::vector<TimeSpan> times;
    for (const double seconds : entry->checkpointTimes)
        times.push_back(TimeSpan::FromSeconds(seconds));
    return times;
}

} // namespace Orvo::Velmora
