// A reference line of a circuit: a closed loop of points about 2 m apart, in world metres.
//
// The searches ignore height. No query allocates: results are references into the line, or are written to a point
// that the caller owns, which may also be the point passed in. A point passed in is one of this spline or was
// interpolated from it. A query on a line without points throws.
#pragma once

#include "platform/reflect/Asset.h"
#include "platform/reflect/DataNode.h"
#include "race/track/ClosestPointSearch.h"
#include "race/track/SplinePoint.h"

#include <functional>
#include <span>
#include <vector>

namespace Orvo::Velmora {

struct SpeedPerSplineIndex;

enum class BezierControlPointMode { Free, Aligned, Mirrored };

/// Whether there is track surface between 1 m above a position and 2 m below it.
using TrackProbe = std::function<bool(Vec3)>;
/// The probe for a loaded scene: it casts against the layer "TrackRaycast".
bool ProbeTrackLayer(Vec3 position);

class Spline final : public Resource {
public:
    static constexpr int NUM_SAMPLES_LOOKUP = ClosestPointSearch::Samples;
    static constexpr float MIN_SAFE_DISTANCE = 0.1f; ///< Square metres.
    static constexpr float TurnIndicatorScale = 10.0f;

    float Length() const {
        return mPoints.empty() ? 0.0f : mPoints.back().mDistanceOnSpline + mPoints.back().mDistanceToNext;
    }
    int PointsCount() const { return static_cast<int>(mPoints.size()); }
    int CurveCount() const { return PointsCount() - 1; }
    const SplinePoint* LastPoint() const { return mPoints.empty() ? nullptr : &mPoints.back(); }
    float MaxSpeed() const { return mMaxSpeed; }
    float CurvatureToSpeed() const { return mCurvatureToSpeedFactor; }
    bool HasInfos() const { return mHasInfos; }
    bool Loop() const { return mLoop; }
    float RecordedLapTime() const { return mRecordedLapTime; }
    std::vector<Vec3> GetPositions() const;

    // Neighbours

    /// Null outside the line.
    const SplinePoint* GetPointByIdx(int selectedIndex) const;
    /// Any index, taken round the loop.
    const SplinePoint& PointAt(int index) const {
        // A negative index is a huge unsigned one, so one comparison tells the indices that need wrapping.
        const auto place = static_cast<size_t>(index);
        return mPoints.data()[place < mPoints.size() ? place : static_cast<size_t>(Wrap(index))];
    }
    const SplinePoint& GetNextPoint(const SplinePoint& pt) const { return PointAt(pt.mIdx + 1); }
    const SplinePoint& GetPreviousPoint(const SplinePoint& pt) const { return PointAt(pt.mIdx - 1); }
    /// These skip one neighbour that is too near to give a direction.
    const SplinePoint& GetNextPointSafe(const SplinePoint& pt) const { return SafeNeighbour(pt, 1); }
    const SplinePoint& GetPreviousPointSafe(const SplinePoint& pt) const { return SafeNeighbour(pt, -1); }
    void GetNextPointInterpolated(const SplinePoint& pt, SplinePoint& copy) const;
    void GetPrevPointInterpolated(const SplinePoint& pt, SplinePoint& copy) const;
    /// How far followerPoint is ahead of pt, from 0 to a lap.
    float PointsDistance(const SplinePoint& followerPoint, const SplinePoint& pt) const;

    // Closest point

    /// Samples the whole line, then scans each leg that passes by. Logs an error and gives null when it finds nothing.
    const SplinePoint* GetClosestPoint(Vec3 point) const;
    /// Takes one step from a point found before, so the position must not have moved by much more than a segment.
    const SplinePoint& GetClosestPointNear(const SplinePoint& nearPoint, Vec3 point) const;
    /// Throws when the global search finds nothing, as does GetProjectionOnSpline.
    void GetClosestPointInterpolated(Vec3 point, SplinePoint& outSplinePoint) const;
    void GetClosestPointInterpolated(const SplinePoint& nearPoint, Vec3 point, SplinePoint& outSplinePoint) const;
    Vec3 GetProjectionOnSpline(Vec3 point) const;
    /// The last point that is no further than this from point 0.
    const SplinePoint& GetClosestPointByDistance(float distance) const;

    // Along the loop

    /// The start of the segment reached, which is pt itself when the walk stays within its segment. A walk backwards,
    /// or of 0, starts from the point at pt's index.
    const SplinePoint& GetNextPointByDistance(const SplinePoint& pt, float distance, float& distanceInSegment) const;
    void GetNextPointByDistanceInterpolated(const SplinePoint& currentPoint, float v, SplinePoint& outPoint) const;
    /// A positive offset is to the LEFT of travel.
    Vec3 GetLateralPointPosition(const SplinePoint& point, float lateralOffset) const;
    /// For these three t runs from 0 to 1 over the list of points, not over the length.
    SplinePoint GetPointInterpolated(float t) const;
    Vec3 GetVelocity(float t) const;
    Vec3 GetDirection(float t) const { return Math::Normalized(GetVelocity(t)); }

    // Speed and curvature

    /// Not clamped.
    static double SpeedByCurvature(double maxVel, double curvature, double curvatureToSpeedFac);
    static float SpeedByCurvatureF(float maxVel, float curvature, float curvatureToSpeedFac);
    /// The first call widens the range passed in, and later calls all get that answer.
    void GetMinMaxCurvature(float& minCurvature, float& maxCurvature);
    void SetMaxSpeedData(std::span<const SpeedPerSplineIndex> samples);

    /// Readies the closest-point search for the line as loaded.
    void OnLoaded() override;

    // Building (SplineBuilding.cpp). Adding or removing a point ends every reference into the line. The global
    // closest-point search is at its fastest from the next BuildInfos on, which a point moved by hand also needs.

    void Reset() {
        mPoints.clear();
        m_closestPointSearch.Forget();
    }
    SplinePoint& AddPoint(Vec3 position);
    /// Appends for an index outside the line. The caller runs FixIndices.
    SplinePoint& AddPointAfterIdx(int selectedIndex, Vec3 position);
    void DeletePoint(int selectedIndex);
    void FixIndices();
    void ShiftBackwards();
    void StartIndicesFromSelected(int index);
    /// Indices, distances and tangents. Throws for fewer than two points.
    void BuildInfos();
    /// BuildInfos, then the three below.
    void CalcAIInfos();
    void calcCurvature();
    void calcVel();
    void calcHeight();

    /// Measures both borders and the turn at every point.
    void FindLeftRightInternalExternalTrackBorders(const TrackProbe& isOnTrack = ProbeTrackLayer);
    void FindLocalNextForward(int pointIndex, Vec3& localNextForward, Vec3& pointPos, Vec3& pointForward) const;
    static bool FindBorders(const TrackProbe& isOnTrack, Vec3 pointPos, Vec3 pointForward, float& left, float& right);
    static bool FindBorder(const TrackProbe& isOnTrack, Vec3 pointPos, Vec3 stepsDirection, float currentStep,
                           float minStep, float indist, float& dist);

    float mMaxSpeed = 200.0f; ///< km/h; with mMinSpeed, the range of the suggested speeds.
    float mMinSpeed = 1.0f;
    float mCurvatureToSpeedFactor = 1.0f;
    DataNode mCollectedData; ///< The tuning tools' lap record, kept as it was written.
    Vec3 mGlobaloffset;
    float mRecordedLapTime = 0.0f; ///< Seconds.
    std::vector<SplinePoint> mPoints;
    std::vector<BezierControlPointMode> mModes;
    bool mLoop = false; ///< Only stored: the line is always a loop.
    bool mHasInfos = false;
    float m_MinCurvature = Math::MaxFloat; ///< The cache of GetMinMaxCurvature; these defaults mean none.
    float m_MaxCurvature = -Math::MaxFloat;

private:
    int Wrap(int index) const;
    const SplinePoint& SafeNeighbour(const SplinePoint& pt, int direction) const;
    const SplinePoint& RequireClosestPoint(Vec3 point) const;
    void ProjectOnSegment(const SplinePoint& start, Vec3 point, SplinePoint& outPoint) const;
    void Interpolate(SplinePoint start, float t, SplinePoint& outPoint) const;
    /// The segment's start and the factor within it.
    std::pair<int, float> SegmentAt(float t) const;

    ClosestPointSearch m_closestPointSearch;
};

} // namespace Orvo::Velmora
