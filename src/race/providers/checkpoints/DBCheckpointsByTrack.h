// A database record that names a template of checkpoints for each track.
#pragma once

#include "db/TrackRecords.h"
#include "platform/assets/AssetReference.h"

namespace Orvo::Velmora {

class DBCheckpointsByTrack : public DBItem {
public:
    struct TrackCheckpointPair {
        Asset<DBTrack> track;
        AssetReference checkpoint;
    };

    /// Of the first pair for that track; null when there is none.
    const AssetReference* GetCheckpointByTrackId(ObjectId trackId) const;

    std::vector<TrackCheckpointPair> Pairs;
};

} // namespace Orvo::Velmora
