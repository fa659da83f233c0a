// A point of a track spline, or a place between two of them. The latter is owned by whoever asked for it, carries the
// index of its segment's start, and has the distance that is left of the segment as its DistanceToNext.
#pragma once

#include "core/Namespaces.h"
#include "platform/math/Math.h"

#include <cstdint>

namespace Orvo::Velmora {

class Spline;

/// Driving hints. Those that Fill and Lerp pass over are only stored.
struct PointInfo {
    void Clear() { *this = {}; }
    /// Both touch only direction, the two speeds, curvature and deltaHeight.
    void Fill(const PointInfo& other);
    void Lerp(const PointInfo& from, const PointInfo& to, float t);

    bool operator==(const PointInfo&) const = default;

    Vec3 direction;
    float suggestedSpeed = 0.0f; ///< km/h
    float maxSpeed = 0.0f;       ///< m/s
    Vec2 borderDistances;
    float curvature = 0.0f; ///< 1/m, never negative.
    float leanAngle = 0.0f;
    float pitchAngle = 0.0f;
    float deltaHeight = 0.0f; ///< The slope of the segment that ends here.
    bool brake = false;
    int16_t gear = 0;
    int16_t uiRPM100 = 0;
};

struct SplinePoint {
    Vec3 Position() const { return mPosition; }
    const PointInfo& Info() const { return mPointInfo; }
    PointInfo& Info() { return mPointInfo; }
    int Idx() const { return mIdx; }
    void SetIdx(int idx) { mIdx = idx; }
    float LeftBorderDistance() const { return mLeftBorderDistance; }
    float RightBorderDistance() const { return mRightBorderDistance; }
    Vec3 Tangent() const { return mTangent; }
    float DistanceToNext() const { return mDistanceToNext; }
    float DistanceOnSpline() const { return mDistanceOnSpline; }
    float InternalBorder() const { return mInternalBorder; }

    /// These three leave mInternalBorder as it is.
    void Clear();
    void Fill(const SplinePoint& other);
    /// Between a point and the next one; t is clamped to 0..1.
    void Lerp(const SplinePoint& from, const SplinePoint& to, float t);

    /// Either neighbour may be null.
    void BuildInfos(int idx, const SplinePoint* prev, const SplinePoint* next);
    /// The short way round from the other point to this one: positive when this one is ahead.
    float GetSignedDistance(const SplinePoint& otherPoint, const Spline& spline) const {
        return SignedDistance(mDistanceOnSpline, otherPoint.mDistanceOnSpline, spline);
    }
    /// The same between two distances along the spline.
    static float SignedDistance(float to, float from, const Spline& spline);

    bool operator==(const SplinePoint&) const = default;

    Vec3 mPosition;
    PointInfo mPointInfo;
    int mIdx = -1;
    float mLeftBorderDistance = 0.0f; ///< To the edge of the track, at right angles to travel.
    float mRightBorderDistance = 0.0f;
    Vec3 mTangent; ///< Half the way from the previous point to the next.
    float mDistanceToNext = 0.0f;
    float mDistanceOnSpline = 0.0f; ///< From point 0.
    float mInternalBorder = 0.0f;   ///< Ten times the sine of the turn at this point; positive to the right.
};

} // namespace Orvo::Velmora
