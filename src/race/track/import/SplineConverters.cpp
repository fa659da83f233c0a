/*
 * Registers the converters' settings and drops points onto the track's raycast layer. Both public
 * projections go through ProjectOnTrack and differ only in the reach they pass.
 */
#include "race/track/import/SplineConverters.h"

#include "core/util/RaycastUtils.h"

namespace Orvo::Velmora {

// Nodes is not registered, since Load rebuilds it from the source.
REFLECT(OldSpline) {
    FIELD(SourceTrajectory);
}

REFLECT(OldSplineImporter, Component) {
    FIELD(oldSpline);
    FIELD(trackMeshCollider);
    FIELD(newSpline);
}

REFLECT(SplineBezierToSplineConverter, Component) {
    FIELD(m_PointToPointStep);
    FIELD(m_HeightTolerance);
    FIELD(m_bezierCurve);
    FIELD(m_spline);
}

namespace {

Vec3 ProjectOnTrack(Vec3 point, float reach) {
    const std::array directions{Math::Up * reach, Math::Down * reach};
    RayHit hit;
    if (RaycastUtils::RayCastLayer(OldSplineImporter::TRACK_RAYCAST_LAYER, point, directions, hit, /*adjust*/ true))
        return hit.Point;
    Log::Error("Spline does not intersect TrackCollistion Layer");
    return point;
}

} // namespace

Vec3 OldSplineImporter::FindTrackColliderProjection(Vec3 inputPoint) {
    return ProjectOnTrack(inputPoint, 1.0f);
}

// With the default tolerance of 10 the cast starts 50 m away, against the importer's 5 m.
Vec3 SplineBezierToSplineConverter::FindTrackColliderProjection(Vec3 inputPoint) const {
    return ProjectOnTrack(inputPoint, m_HeightTolerance);
}

} // namespace Orvo::Velmora
