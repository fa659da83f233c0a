// The settings of the two conversions that make a track spline, and how each of them finds the track's surface:
// upwards from below the point, and failing that, downwards from above it. Without a hit they log an error and give the
// point back.
#pragma once

#include "platform/physics/Collider.h"
#include "race/track/Spline.h"
#include "race/track/import/OldSpline.h"

namespace Orvo::Velmora {

class OldSplineImporter final : public Component {
public:
    static constexpr std::string_view TRACK_RAYCAST_LAYER = "TrackRaycast";

    /// Starts 5 m from the point.
    static Vec3 FindTrackColliderProjection(Vec3 inputPoint);

    OldSpline oldSpline;
    Ref<MeshCollider> trackMeshCollider;
    Asset<Spline> newSpline;
};

class SplineBezierToSplineConverter final : public Component {
public:
    /// Starts five height tolerances from the point.
    Vec3 FindTrackColliderProjection(Vec3 inputPoint) const;

    float m_PointToPointStep = 2.0f; ///< Metres.
    float m_HeightTolerance = 10.0f;
    std::vector<Vec3> m_bezierCurve; ///< Its control points.
    Asset<Spline> m_spline;
};

} // namespace Orvo::Velmora
