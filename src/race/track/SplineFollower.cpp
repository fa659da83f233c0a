/*
 * Finds the place on the spline that belongs to a position, measures how far to the side the
 * object is, and raises an event when the point index jumps across the start of the loop. The
 * fixed step and MyUpdate both lead to Locate, which stores the results. IsInsideSpline judges
 * those stored results, so it is only as fresh as the last update. It also decides whether the
 * next Locate renews the points that are drawn for debugging.
 */
#include "race/track/SplineFollower.h"

#include "core/math/MathUtils.h"
#include "platform/graphics/DebugDraw.h"
#include "platform/reflect/ReflectMore.h"
#include "vehicle/VKZBike.h"

namespace Orvo::Velmora {

REFLECT(SplineFollower, Component) {
    FIELD(DebugStop);
    FIELD(ReferenceSpline);
    FIELD(m_AutoUpdates);
}

REFLECT_MORE(VKZ::VKZBike) {
    FIELD(SplineFollower);
}

REFLECT(SplineFollowerDebug, Component) {
    FIELD(Spline);
    FIELD(SourceObject);
    FIELD(DestinationObject);
}

namespace {

void DrawUnitCube(Vec3 center, Quat rotation, Color color) {
    const auto corner = [&](int bits) {
        // The three bits of a corner's number are its x, y and z: corner 5 is (0.5, -0.5, 0.5)
        // from the centre. Edges go only from a clear bit to a set one, so each of the 12 is drawn
        // once.
        return center + rotation * (Vec3(bits & 1, bits >> 1 & 1, bits >> 2 & 1) - 0.5f);
    };
    for (int from = 0; from < 8; ++from)
        for (const int axis : {1, 2, 4})
            if (!(from & axis))
                DebugDraw::Line(corner(from), corner(from | axis), color);
}

} // namespace

void SplineFollower::OnFixedStep() {
    if (!m_AutoUpdates || !ReferenceSpline)
        return;
    const Vec3 position = GetTransform().Position();
    Locate(position, position);
}

void SplineFollower::MyUpdate(Vec3 position) {
    // The given position steers the search, while the distance to the side is measured from the
    // object's own position. This works with m_AutoUpdates off as well.
    if (ReferenceSpline)
        Locate(position, GetTransform().Position());
}

void SplineFollower::Locate(Vec3 position, Vec3 ownPosition) {
    const Spline& spline = *ReferenceSpline;
    // The first two updates, and two after each Reset, search without the previous point. Later
    // ones start from it, which after a long jump could be far from the right place.
    if (mSkipPrevPointCount >= 1) {
        spline.GetClosestPointInterpolated(position, m_currentPoint);
        --mSkipPrevPointCount;
    } else {
        spline.GetClosestPointInterpolated(m_currentPoint, position, m_currentPoint);
    }
    lastDistance = m_currentPoint.DistanceOnSpline();

    const Vec3 point = m_currentPoint.Position();
    const Vec3 next = spline.GetNextPointSafe(m_currentPoint).Position();
    if (m_CollectPoints) {
        m_Pt1 = point;
        m_Pt2 = next;
        m_Position = ownPosition;
    }
    m_lateralDistanceFromPoint = MathUtils::DistanceToSegmentWith2DSideSign(point, next, ownPosition, DebugStop);
    if (DebugStop)
        SplineLog("Last Lateral distance: m_lateralDistanceFromPoint {0} pt1 {1} position {2}",
                  m_lateralDistanceFromPoint, point, ownPosition);
    DetectLaps();
}

// A respawn may jump over the start by several points, so any jump of more than half the loop is a crossing.
void SplineFollower::DetectLaps() {
    const int index = m_currentPoint.Idx();
    // With 100 points, going from 98 to 1 is a rise of -97 and counts as a lap; 1 to 98 counts as
    // a reverse lap. The first update has no earlier index and raises nothing.
    const int rise = m_lastSplineIdx < 0 ? 0 : index - m_lastSplineIdx;
    if (2 * std::abs(rise) > ReferenceSpline->PointsCount())
        (rise < 0 ? m_LapEvent : m_ReverseLapEvent).Raise();
    m_lastSplineIdx = index;
}

bool SplineFollower::IsInsideSpline(float addToLateralDistance, float addToBorderDistance) {
    const float right = m_currentPoint.RightBorderDistance();
    const float left = m_currentPoint.LeftBorderDistance();
    const float border = m_lateralDistanceFromPoint > 0.0f ? right : left;
    // At 4 to the right, with a margin of 0.5 and a right border of 5, 4.5 < 5 is inside. Exactly
    // on the border is outside.
    const bool inside = std::abs(m_lateralDistanceFromPoint) + addToLateralDistance < border + addToBorderDistance;

    m_CollectPoints = inside || !DebugStop;
    if (DebugStop && inside)
        SplineLog("Inside Spline");
    else if (DebugStop)
        SplineLog("m_lateralDistanceFromPoint={0} | m_currentPoint.RightBorderDistance={1} | "
                  "m_currentPoint.LeftBorderDistance={2} | additionalOffset={3}",
                  m_lateralDistanceFromPoint, right, left, addToLateralDistance);
    return inside;
}

void SplineFollower::WriteLog(const std::string& text) const {
    // Needs a spline for its name, so SplineLog must not be called without one.
    Log::Info("[{0}]{1}", ReferenceSpline->AssetName(), text);
}

void SplineFollower::OnLateFrame() {
    if (!DebugStop)
        return;
    DrawUnitCube(m_Pt1, Quat(), Color::Red);
    DrawUnitCube(m_Pt2, Quat(), Color::Blue);
    DrawUnitCube(m_Position, GetTransform().Rotation(), Color::Green);
    DebugDraw::Line(m_Pt1, m_Pt1 + m_Position, Color::White);
}

void SplineFollowerDebug::OnStart() {
    if (!Spline)
        Log::Error("SplineFollower has no Spline to follow!");
    if (!SourceObject)
        Log::Error("SplineFollower has no source object");
    if (!DestinationObject)
        Log::Error("SplineFollower has no Destination object");
    // OnFrame uses all three without a check, so the component stays enabled only when each is
    // set.
    SetEnabled(Spline && SourceObject && DestinationObject);
}

void SplineFollowerDebug::OnFrame() {
    DestinationObject->GetTransform().SetPosition(
        Spline->GetProjectionOnSpline(SourceObject->GetTransform().Position()));
}

} // namespace Orvo::Velmora
