// The half of Spline that turns a list of positions into a finished line. A race only reads what it stores.
#include "platform/device/Log.h"
#include "platform/graphics/DebugDraw.h"
#include "platform/physics/Physics.h"
#include "race/track/Spline.h"

#include <algorithm>

namespace Orvo::Velmora {
namespace {

// The search for a border runs in steps of 1, then 0.1, then 0.01, so a distance ends at most
// about 0.01 short of the edge.
constexpr float FirstBorderStep = 1.0f;
constexpr float LastBorderStep = 0.01f;
constexpr float BorderStepDivisor = 10.0f;
// The ray starts 1 above the position and runs down for 3, so it meets surfaces from 1 above the
// position to 2 below it.
constexpr float ProbeLift = 1.0f;
constexpr float ProbeLength = 3.0f;
constexpr float ProbeShownSeconds = 100.0f;
constexpr int SidewaysProbes = 10;
constexpr float SidewaysProbeSpacing = 10.0f;

glm::dvec2 Horizontal(Vec3 v) {
    return {v.x, v.z};
}

/// Infinite on a straight, and zero or NaN where the points give no direction.
double RadiusAt(const SplinePoint& point, const SplinePoint& next) {
    const glm::dvec2 outgoing = glm::normalize(Horizontal(next.mPosition - point.mPosition));
    // For two level segments of 10 with a right angle between them, halfTangent is 3.54 long and
    // lies 45 degrees off outgoing: 2.5 / 0.707 gives a radius of 3.54 and a curvature of 0.28.
    const glm::dvec2 halfTangent = Horizontal(point.mTangent) / 2.0;
    const double angle = std::acos(glm::dot(glm::normalize(halfTangent), outgoing));
    return std::abs(glm::dot(halfTangent, outgoing)) / std::sin(angle);
}

void ReportIfNotFinite(float curvature, std::string_view place, std::string_view sources = {}) {
    if (std::isnan(curvature))
        Log::Error("Nan Detected on {0}", place);
    else if (curvature == Math::Infinity)
        Log::Error("+Inf Detected on {0}{1}", place, sources);
    else if (curvature == -Math::Infinity)
        Log::Error("-Inf Detected on {0}", place);
}

// Tries the position itself, then pairs of places up to 90 to either side. True therefore does not
// mean that the position is on the track.
bool IsTrackWithinReach(const TrackProbe& isOnTrack, Vec3 position, Vec3 direction) {
    if (isOnTrack(position))
        return true;
    const auto probe = [&](Vec3 place) {
        DebugDraw::Box(place, Math::Identity, Vec3(0.5f), Color::Cyan, ProbeShownSeconds);
        return isOnTrack(place);
    };
    for (int i = 0; i < SidewaysProbes; ++i) {
        const Vec3 offset = direction * (SidewaysProbeSpacing * static_cast<float>(i));
        if (probe(position + offset) || probe(position - offset))
            return true;
    }
    return false;
}

} // namespace

bool ProbeTrackLayer(Vec3 position) {
    const Ray down(position + Math::Up * ProbeLift, Math::Down);
    return Physics::Raycast(down, ProbeLength, Layers::Mask("TrackRaycast")).has_value();
}

SplinePoint& Spline::AddPoint(Vec3 position) {
    m_closestPointSearch.Forget();
    return mPoints.emplace_back(SplinePoint{.mPosition = position, .mIdx = PointsCount()});
}

SplinePoint& Spline::AddPointAfterIdx(int selectedIndex, Vec3 position) {
    if (!GetPointByIdx(selectedIndex))
        return AddPoint(position);
    m_closestPointSearch.Forget();
    // The new point has index -1 and those behind it keep their old ones: inserting after 1 in 0,
    // 1, 2 leaves 0, 1, -1, 2. FixIndices or BuildInfos must run before indices are used again.
    return *mPoints.insert(mPoints.begin() + selectedIndex + 1, SplinePoint{.mPosition = position});
}

void Spline::DeletePoint(int selectedIndex) {
    if (!GetPointByIdx(selectedIndex))
        return;
    mPoints.erase(mPoints.begin() + selectedIndex);
    // Only the indices are renewed. Distances and tangents still describe the old neighbours until
    // BuildInfos runs.
    FixIndices();
}

void Spline::FixIndices() {
    m_closestPointSearch.Forget();
    for (int index = 0; SplinePoint & point : mPoints)
        point.SetIdx(index++);
}

void Spline::ShiftBackwards() {
    m_closestPointSearch.Forget();
    // Four points numbered 0, 1, 2, 3 become 3, 0, 1, 2, and the sort then moves the old first
    // point to the end. Distances still count from the old start.
    for (SplinePoint& point : mPoints)
        point.SetIdx(Wrap(point.mIdx - 1));
    std::ranges::stable_sort(mPoints, {}, &SplinePoint::mIdx);
}

void Spline::StartIndicesFromSelected(int index) {
    if (index <= 0 || index >= PointsCount())
        return;
    std::ranges::rotate(mPoints, mPoints.begin() + index);
    // Border distances move along with their points, but distances along the line must be counted
    // again from the new first point.
    CalcAIInfos();
}

void Spline::BuildInfos() {
    if (PointsCount() < 2)
        throw std::out_of_range("A spline needs at least two points");
    for (int index = 0; SplinePoint & point : mPoints) {
        // Ascending order matters, as each point adds to the distance just stored in the one
        // before: segments of 10 and 12 give 0, 10, 22. Point 0 gets a predecessor that is not
        // rebuilt yet, but starts at zero without reading its distance.
        point.BuildInfos(index, &PointAt(index - 1), &PointAt(index + 1));
        ++index;
    }
    mHasInfos = true;
    m_closestPointSearch.Measure(*this);
}

void Spline::CalcAIInfos() {
    // The order is fixed: curvature reads the tangents, speed reads the curvature, and height
    // divides by the segment lengths.
    BuildInfos();
    calcCurvature();
    calcVel();
    calcHeight();
}

void Spline::calcCurvature() {
    if (mPoints.empty())
        return;
    const size_t count = mPoints.size();
    std::vector<double> raw(count);
    for (size_t k = 1; k < count; ++k) {
        const double radius = RadiusAt(mPoints[k], mPoints[(k + 1) % count]);
        // The comparison is also false for NaN, so a point without a usable direction takes the
        // curvature of the one before. An infinite radius gives 0.
        raw[k] = std::abs(radius) > std::numeric_limits<double>::denorm_min() ? 1.0 / radius : raw[k - 1];
    }
    // The loop starts at 1 so that raw[k - 1] exists. The first point takes the last one's value,
    // as both ends count as one place; the end of this method does the same with the smoothed
    // values.
    raw.front() = raw.back();

    for (size_t k = 0; k < count; ++k) {
        const double before = raw[(k + count - 1) % count];
        const double after = raw[(k + 1) % count];
        const float curvature = mPoints[k].mPointInfo.curvature = static_cast<float>((before + raw[k] + after) / 3.0);
        if (!std::isfinite(curvature))
            ReportIfNotFinite(curvature, fmt::format("pt {0}", k),
                              k == 0 ? "" : fmt::format(" - src temps {0}//{1}//{2}", before, raw[k], after));
    }
    mPoints.back().mPointInfo.curvature = mPoints.front().mPointInfo.curvature;
    ReportIfNotFinite(mPoints.back().mPointInfo.curvature, "last pt");
}

void Spline::calcVel() {
    for (SplinePoint& point : mPoints) {
        const double speed = SpeedByCurvature(mMaxSpeed, point.mPointInfo.curvature, mCurvatureToSpeedFactor);
        point.mPointInfo.suggestedSpeed = static_cast<float>(Math::Clamp(speed, mMinSpeed, mMaxSpeed));
    }
}

void Spline::calcHeight() {
    if (mPoints.empty())
        return;
    // Starting from the last point gives the first one the slope of the closing segment. A rise of
    // 2 over a segment of 40 is stored as 0.05.
    for (const SplinePoint* previous = &mPoints.back(); SplinePoint & point : mPoints) {
        point.mPointInfo.deltaHeight = (point.mPosition.y - previous->mPosition.y) / previous->mDistanceToNext;
        previous = &point;
    }
    mPoints.back().mPointInfo.deltaHeight = mPoints.front().mPointInfo.deltaHeight;
}

void Spline::FindLeftRightInternalExternalTrackBorders(const TrackProbe& isOnTrack) {
    for (int index = 0; SplinePoint & point : mPoints) {
        Vec3 localNextForward, position, forward;
        FindLocalNextForward(index++, localNextForward, position, forward);
        point.mInternalBorder = TurnIndicatorScale * localNextForward.x;
        // A side where no track is found keeps the distance 0, and the other points are still
        // measured.
        if (!FindBorders(isOnTrack, position, forward, point.mLeftBorderDistance, point.mRightBorderDistance))
            Log::Error("Cannot find Borders for point idx #{0}", point.mIdx);
    }
}

void Spline::FindLocalNextForward(int pointIndex, Vec3& localNextForward, Vec3& pointPos, Vec3& pointForward) const {
    pointPos = PointAt(pointIndex).mPosition;
    pointForward = Math::Normalized(PointAt(pointIndex + 1).mPosition - pointPos);
    // When the next point lies in the same place, the one after it supplies the direction.
    if (pointForward == Math::Zero)
        pointForward = Math::Normalized(PointAt(pointIndex + 2).mPosition - pointPos);
    const Vec3 incoming = Math::Normalized(pointPos - PointAt(pointIndex - 1).mPosition);
    localNextForward = Math::Inverse(Math::LookRotation(incoming)) * pointForward;
}

bool Spline::FindBorders(const TrackProbe& isOnTrack, Vec3 pointPos, Vec3 pointForward, float& left, float& right) {
    const auto find = [&](float turnDegrees, float& distance) {
        const Vec3 direction = Math::AngleAxis(turnDegrees, Math::Up) * pointForward;
        return FindBorder(isOnTrack, pointPos, direction, FirstBorderStep, LastBorderStep, 0.0f, distance);
    };
    // Kept in a variable so that the right side is measured even when the left one fails.
    const bool foundLeft = find(-90.0f, left);
    return find(90.0f, right) && foundLeft;
}

bool Spline::FindBorder(const TrackProbe& isOnTrack, Vec3 pointPos, Vec3 stepsDirection, float currentStep,
                        float minStep, float indist, float& dist) {
    dist = indist;
    // Three points in one place give no direction, and the walk would never leave the spot.
    if (stepsDirection == Math::Zero || !IsTrackWithinReach(isOnTrack, pointPos, stepsDirection))
        return false;
    // Steps on while the next place is still track, so the first miss counts as the edge. With the
    // edge at 7.346 the passes end at 7, 7.3 and 7.34. The probe must fail somewhere along the
    // direction, or the loop does not end.
    while (isOnTrack(pointPos + stepsDirection * currentStep)) {
        pointPos += stepsDirection * currentStep;
        dist += currentStep;
    }
    return currentStep <= minStep ||
           FindBorder(isOnTrack, pointPos, stepsDirection, currentStep / BorderStepDivisor, minStep, dist, dist);
}

} // namespace Orvo::Velmora
