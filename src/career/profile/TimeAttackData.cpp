/*
 * Lists the saved fields of the time-attack data and finds a track's record or trophy by a linear
 * search on its id, so that the first match is the one returned.
 */
#include "career/profile/TimeAttackData.h"

#include "core/serialization/SavedClass.h"

#include <algorithm>

namespace Orvo::VKZ {

SAVED_CLASS(TimeAttackData, "Orvo.VKZ.TimeAttackData") {
    SAVED(Records);
    SAVED(Trophies);
}

SAVED_CLASS(TimeAttackData::TimeAttackRecord, "Orvo.VKZ.TimeAttackData+TimeAttackRecord") {
    SAVED(TrackId);
    SAVED(Time);
    SAVED(RiderId);
}

SAVED_CLASS(TimeAttackData::TimeAttackTrophyData, "Orvo.VKZ.TimeAttackData+TimeAttackTrophyData") {
    SAVED(TrackId);
    SAVED(Tier);
}

TimeAttackData::TimeAttackRecord* TimeAttackData::GetTrackRecord(ObjectId trackId) {
    const auto found = std::ranges::find(Records, trackId, &TimeAttackRecord::TrackId);
    // Points into the vector itself, so that the caller changes the stored entry in place.
    return found == Records.end() ? nullptr : &*found;
}

TimeAttackData::TimeAttackTrophyData* TimeAttackData::GetTrackTrophy(ObjectId trackId) {
    const auto found = std::ranges::find(Trophies, trackId, &TimeAttackTrophyData::TrackId);
    return found == Trophies.end() ? nullptr : &*found;
}

// Counts exact matches only: a trophy of another tier does not count, even if it ranks higher.
int TimeAttackData::GetTrophyCount(Trophy::Tier tier) const {
    return static_cast<int>(std::ranges::count(Trophies, tier, &TimeAttackTrophyData::Tier));
}

} // namespace Orvo::VKZ
