// Reads a trajectory from the older text format, a row "x y z qx qy qz qw" for each pose, and lays it on the track.
// The file's x axis is mirrored; orientations are kept as they are written.
#pragma once

#include "core/Namespaces.h"
#include "platform/assets/TextAsset.h"
#include "platform/math/Math.h"

#include <vector>

namespace Platform {
class Collider;
}

namespace Orvo::Velmora {

struct SplineItem {
    Vec3 Position;
    Quat Rotation;
};

class OldSpline {
public:
    static constexpr size_t NUM_FLOATS_PER_ROW = 7;

    /// Skips each bad row with a warning. False, with an error, without a source or when no row is a pose.
    bool Load(const Collider& trackMeshCollider);

    const std::vector<SplineItem>& GetNodes() const { return Nodes; }
    /// The first of equals; null when there are none.
    const SplineItem* GetNearestSplineItem(Vec3 point) const;
    /// A dashed debug line, for one frame.
    void Render() const;

    Asset<TextAsset> SourceTrajectory;
    std::vector<SplineItem> Nodes;
};

} // namespace Orvo::Velmora
