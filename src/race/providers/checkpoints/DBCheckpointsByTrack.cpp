/*
 * Finds a track's checkpoint template by comparing ids, pair by pair, in the order of the list.
 */
#include "race/providers/checkpoints/DBCheckpointsByTrack.h"

#include "platform/reflect/Reflect.h"

namespace Orvo::Velmora {

REFLECT(DBCheckpointsByTrack::TrackCheckpointPair) {
    FIELD(track);
    FIELD(checkpoint);
}

REFLECT(DBCheckpointsByTrack, DBItem) {
    FIELD(Pairs);
}

// The result points into Pairs, so changing that vector can invalidate it.
const AssetReference* DBCheckpointsByTrack::GetCheckpointByTrackId(ObjectId trackId) const {
    for (const TrackCheckpointPair& pair : Pairs)
        if (pair.track->Id == trackId)
            return &pair.checkpoint;
    return nullptr;
}

} // namespace Orvo::Velmora
