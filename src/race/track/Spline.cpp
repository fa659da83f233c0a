/*
 * Answers position, distance and speed queries on a closed loop of points. Searches without a
 * starting point go through m_closestPointSearch, while those from a known point only step to its
 * neighbours. Both yield the start of a segment, which ProjectOnSegment turns into a factor and
 * Interpolate into a blended point. The walks and lookups need each mIdx to match the point's
 * place in mPoints and the stored distances to be current, so BuildInfos must follow a change to
 * the points.
 */
#include "race/track/Spline.h"

#include "core/math/MathUtils.h"
#include "db/SpeedPerSplineIndex.h"
#include "platform/device/Log.h"
#include "platform/reflect/Reflect.h"

#include <algorithm>

namespace Orvo::Velmora {
namespace {

using MathUtils::SquareDistance2D;

bool IsNearer(const SplinePoint& a, const SplinePoint& b, Vec3 target) {
    return SquareDistance2D(a.mPosition, target) < SquareDistance2D(b.mPosition, target);
}

// Works out maxVel / sqrt(bend * factor): 200 with a curvature of 0.04 and a factor of 100 gives
// 200 / 2 = 100. The sign of the curvature drops out, so left and right turns are alike. Nearly
// straight points get maxVel, which also avoids a division by zero.
template<class Real>
Real SpeedFor(Real maxVel, Real curvature, Real factor) {
    constexpr auto Straight = static_cast<Real>(1e-5);
    const Real bend = std::abs(curvature);
    return bend <= Straight ? maxVel : std::sqrt(maxVel * maxVel / (bend * factor));
}

} // namespace

REFLECT_ENUM(BezierControlPointMode, Free, Aligned, Mirrored);

REFLECT(Spline, Resource) {
    FIELD(mMaxSpeed);
    FIELD(mMinSpeed);
    FIELD(mCurvatureToSpeedFactor);
    FIELD(mCollectedData);
    FIELD(mGlobaloffset);
    FIELD(mRecordedLapTime);
    FIELD(mPoints);
    FIELD(mModes);
    FIELD(mLoop);
    FIELD(mHasInfos);
    FIELD(m_MinCurvature);
    FIELD(m_MaxCurvature);
}

std::vector<Vec3> Spline::GetPositions() const {
    std::vector<Vec3> positions(mPoints.size());
    std::ranges::transform(mPoints, positions.begin(), &SplinePoint::mPosition);
    return positions;
}

int Spline::Wrap(int index) const {
    if (mPoints.empty())
        throw std::out_of_range("The spline has no points");
    const int count = PointsCount();
    // The remainder keeps the sign of index, hence the second step: with 100 points, -1 gives -1,
    // then 99.
    return (index % count + count) % count;
}

const SplinePoint* Spline::GetPointByIdx(int selectedIndex) const {
    return selectedIndex >= 0 && selectedIndex < PointsCount() ? &PointAt(selectedIndex) : nullptr;
}

const SplinePoint& Spline::SafeNeighbour(const SplinePoint& pt, int direction) const {
    const SplinePoint& neighbour = PointAt(pt.mIdx + direction);
    const bool tooNear = Math::DistanceSquared(pt.mPosition, neighbour.mPosition) < MIN_SAFE_DISTANCE;
    return tooNear ? PointAt(pt.mIdx + 2 * direction) : neighbour;
}

void Spline::GetNextPointInterpolated(const SplinePoint& pt, SplinePoint& copy) const {
    const SplinePoint& next = GetNextPoint(pt);
    // Cleared only after the neighbour is found, because copy may be pt itself and its index is
    // needed for that.
    copy.Clear();
    copy.Fill(next);
}

void Spline::GetPrevPointInterpolated(const SplinePoint& pt, SplinePoint& copy) const {
    const SplinePoint& previous = GetPreviousPoint(pt);
    copy.Clear();
    copy.Fill(previous);
}

float Spline::PointsDistance(const SplinePoint& followerPoint, const SplinePoint& pt) const {
    // A negative difference means that the start of the lap lies between them: on a 1000 m lap, 10
    // m against 990 m gives -980, so 20 m ahead.
    const float distance = followerPoint.mDistanceOnSpline - pt.mDistanceOnSpline;
    return distance < 0.0f ? distance + Length() : distance;
}

void Spline::OnLoaded() {
    // The bounds are not among the reflected fields, so they are worked out again after each load.
    m_closestPointSearch.Measure(*this);
}

const SplinePoint* Spline::GetClosestPoint(Vec3 point) const {
    const SplinePoint* nearest = m_closestPointSearch.Find(*this, point);
    if (!nearest)
        Log::Error("redIdx not found");
    return nearest;
}

const SplinePoint& Spline::RequireClosestPoint(Vec3 point) const {
    const SplinePoint* closest = GetClosestPoint(point);
    if (!closest)
        ThrowMissingReference(typeid(closest));
    return *closest;
}

const SplinePoint& Spline::GetClosestPointNear(const SplinePoint& nearPoint, Vec3 point) const {
    const auto isBehind = [&](int index) { return IsNearer(PointAt(index - 1), PointAt(index + 1), point); };
    // Steps to the nearer neighbour, then picks the segment before or after that one. From index
    // 10, a step ahead ends at 10 or 11, and a step back at 8 or 9.
    const int index = nearPoint.mIdx + (isBehind(nearPoint.mIdx) ? -1 : 1);
    return PointAt(isBehind(index) ? index - 1 : index);
}

void Spline::GetClosestPointInterpolated(Vec3 point, SplinePoint& outSplinePoint) const {
    ProjectOnSegment(RequireClosestPoint(point), point, outSplinePoint);
}

void Spline::GetClosestPointInterpolated(const SplinePoint& nearPoint, Vec3 point, SplinePoint& outSplinePoint) const {
    ProjectOnSegment(GetClosestPointNear(nearPoint, point), point, outSplinePoint);
}

void Spline::ProjectOnSegment(const SplinePoint& start, Vec3 point, SplinePoint& outPoint) const {
    float factor = 0.0f;
    // A segment of almost no length keeps factor 0, as dividing by its length would blow up.
    if (start.mDistanceToNext >= Math::Epsilon) {
        const Vec3 projection =
            MathUtils::FindClosestPointInSegment(point, start.mPosition, GetNextPoint(start).mPosition);
        factor = Math::Distance(start.mPosition, projection) / start.mDistanceToNext;
    }
    Interpolate(start, factor, outPoint);
}

// The start is a copy, because it may be the very point that is cleared.
void Spline::Interpolate(SplinePoint start, float t, SplinePoint& outPoint) const {
    outPoint.Clear();
    outPoint.Lerp(start, GetNextPoint(start), t);
}

Vec3 Spline::GetProjectionOnSpline(Vec3 point) const {
    return RequireClosestPoint(point).mPosition;
}

const SplinePoint& Spline::GetClosestPointByDistance(float distance) const {
    // Narrows down in ever smaller steps, which needs distances that rise along the list. With
    // points 2 m apart, 4691 m is found by way of 2000, 2300 and 2340 at 2345. A negative distance
    // gives point 0, and one beyond the lap the last point.
    int found = 0;
    for (const int step : {1000, 100, 10, 1})
        for (int i = found; i < PointsCount() && PointAt(i).mDistanceOnSpline <= distance; i += step)
            found = i;
    return PointAt(found);
}

const SplinePoint& Spline::GetNextPointByDistance(const SplinePoint& pt, float distance,
                                                  float& distanceInSegment) const {
    const float length = Length();
    // On a line of no length the walk below would never end, and an infinite distance would make
    // fmod give NaN.
    if (!(length > 0.0f) || std::isinf(distance)) {
        distanceInSegment = 0.0f;
        return pt;
    }
    // Whole laps change nothing, and subtracting a segment from a huge float would not either.
    float left = std::abs(distance) > length ? std::fmod(std::abs(distance), length) : std::abs(distance);
    const int direction = distance > 0.0f ? 1 : -1;
    const SplinePoint* current = direction > 0 ? &pt : &GetPreviousPoint(pt);
    // As PointAt, in the loop's own terms: it walks a point at a time, often a hundred of them.
    const SplinePoint* points = mPoints.data();
    const size_t count = mPoints.size();
    // With 2 m segments, 5 m ahead of point 10 leaves 3, then 1, and ends 1 m into segment 12.
    // Going back starts in segment 9 and ends in segment 7, where what is left counts from the
    // segment's far end.
    while (left >= current->mDistanceToNext) {
        left -= current->mDistanceToNext;
        const int next = current->mIdx + direction;
        const auto place = static_cast<size_t>(next);
        current = &points[place < count ? place : static_cast<size_t>(Wrap(next))];
    }
    distanceInSegment = direction > 0 ? left : current->mDistanceToNext - left;
    return *current;
}

void Spline::GetNextPointByDistanceInterpolated(const SplinePoint& currentPoint, float v, SplinePoint& outPoint) const {
    float distanceInSegment = 0.0f;
    const SplinePoint& reached = GetNextPointByDistance(currentPoint, v, distanceInSegment);
    // The test for 0 avoids 0 / 0 on a segment without length.
    Interpolate(reached, distanceInSegment == 0.0f ? 0.0f : distanceInSegment / reached.mDistanceToNext, outPoint);
}

Vec3 Spline::GetLateralPointPosition(const SplinePoint& point, float lateralOffset) const {
    const Vec3 forward = Math::Normalized(GetNextPoint(point).mPosition - point.mPosition);
    return point.mPosition + lateralOffset * Math::Normalized(Math::Cross(forward, Math::Up));
}

std::pair<int, float> Spline::SegmentAt(float t) const {
    // The end belongs to the last listed segment; otherwise GetVelocity would take the closing
    // one, from the last point to point 0.
    if (t >= 1.0f)
        return {PointsCount() - 2, 1.0f};
    const float place = Math::Clamp01(t) * static_cast<float>(CurveCount());
    // With 101 points, t = 0.2525 falls at 25.25: segment 25, a quarter of the way along.
    const int start = Math::ToInt(place);
    return {start, place - static_cast<float>(start)};
}

SplinePoint Spline::GetPointInterpolated(float t) const {
    const auto [start, factor] = SegmentAt(t);
    SplinePoint point;
    Interpolate(PointAt(start), factor, point);
    return point;
}

Vec3 Spline::GetVelocity(float t) const {
    const int start = SegmentAt(t).first;
    // The whole step between two points, not a rate per second, so it is constant within a
    // segment.
    return PointAt(start + 1).mPosition - PointAt(start).mPosition;
}

double Spline::SpeedByCurvature(double maxVel, double curvature, double curvatureToSpeedFac) {
    return SpeedFor(maxVel, curvature, curvatureToSpeedFac);
}

float Spline::SpeedByCurvatureF(float maxVel, float curvature, float curvatureToSpeedFac) {
    return SpeedFor(maxVel, curvature, curvatureToSpeedFac);
}

void Spline::GetMinMaxCurvature(float& minCurvature, float& maxCurvature) {
    if (m_MinCurvature < Math::MaxFloat && m_MaxCurvature > -Math::MaxFloat) {
        minCurvature = m_MinCurvature;
        maxCurvature = m_MaxCurvature;
        return;
    }
    for (const SplinePoint& point : mPoints) {
        // A NaN or infinite curvature is left out, as it would spoil the cached range.
        if (const float curvature = point.mPointInfo.curvature; std::isfinite(curvature)) {
            minCurvature = std::min(minCurvature, curvature);
            maxCurvature = std::max(maxCurvature, curvature);
        }
    }
    m_MinCurvature = minCurvature;
    m_MaxCurvature = maxCurvature;
}

void Spline::SetMaxSpeedData(std::span<const SpeedPerSplineIndex> samples) {
    float speed = 0.0f;
    for (size_t i = 0; i < mPoints.size(); ++i) {
        // A missing or mismatched sample repeats the last good speed, or 0 before the first: 50,
        // mismatch, 60 is stored as 50, 50, 60.
        if (i < samples.size() && samples[i].SplineIndex == mPoints[i].mIdx)
            speed = samples[i].DetectedSpeed;
        else
            Log::Error("Mismatch between spline point Index and MaxSpeed samples index {0}", i);
        mPoints[i].mPointInfo.maxSpeed = speed;
    }
}

} // namespace Orvo::Velmora
