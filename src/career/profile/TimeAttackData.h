// The player's best lap and best trophy on each track. Change them through the DriverProfile, so that they are saved.
#pragma once

#include "core/foundation/ObjectId.h"
#include "db/Trophy.h"

#include <vector>

namespace Orvo::VKZ {

struct TimeAttackData {
    struct TimeAttackRecord {
        ObjectId TrackId;
        double Time = 0.0; ///< Seconds.
        ObjectId RiderId;  ///< Who set the track's first record.
    };

    struct TimeAttackTrophyData {
        ObjectId TrackId;
        Trophy::Tier Tier = Trophy::Tier::None;
    };

    // Null when the track has none. Valid until another is added.
    TimeAttackRecord* GetTrackRecord(ObjectId trackId);
    TimeAttackTrophyData* GetTrackTrophy(ObjectId trackId);

    int GetTrophyCount(Trophy::Tier tier) const;

    std::vector<TimeAttackRecord> Records;
    std::vector<TimeAttackTrophyData> Trophies;
};

} // namespace Orvo::VKZ
