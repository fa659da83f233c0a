#include "race/track/SplinePoint.h"

#include "platform/reflect/Reflect.h"
#include "race/track/Spline.h"

namespace Orvo::Velmora {

REFLECT(PointInfo) {
    FIELD(direction);
    FIELD(suggestedSpeed);
    FIELD(maxSpeed);
    FIELD(borderDistances);
    FIELD(curvature);
    FIELD(leanAngle);
    FIELD(pitchAngle);
    FIELD(deltaHeight);
    FIELD(brake);
    FIELD(gear);
    FIELD(uiRPM100);
}

REFLECT(SplinePoint) {
    FIELD(mPosition);
    FIELD(mPointInfo);
    FIELD(mIdx);
    FIELD(mLeftBorderDistance);
    FIELD(mRightBorderDistance);
    FIELD(mTangent);
    FIELD(mDistanceToNext);
    FIELD(mDistanceOnSpline);
    FIELD(mInternalBorder);
}

void PointInfo::Fill(const PointInfo& other) {
    direction = other.direction;
    suggestedSpeed = other.suggestedSpeed;
    maxSpeed = other.maxSpeed;
    curvature = other.curvature;
    deltaHeight = other.deltaHeight;
}

void PointInfo::Lerp(const PointInfo& from, const PointInfo& to, float t) {
    direction = Math::Lerp(from.direction, to.direction, t);
    suggestedSpeed = Math::Lerp(from.suggestedSpeed, to.suggestedSpeed, t);
    maxSpeed = Math::Lerp(from.maxSpeed, to.maxSpeed, t);
    curvature = Math::Lerp(from.curvature, to.curvature, t);
    deltaHeight = Math::Lerp(from.deltaHeight, to.deltaHeight, t);
}

void SplinePoint::Clear() {
    *this = {.mInternalBorder = mInternalBorder};
}

void SplinePoint::Fill(const SplinePoint& other) {
    mIdx = other.mIdx;
    mPosition = other.mPosition;
    mDistanceToNext = other.mDistanceToNext;
    mDistanceOnSpline = other.mDistanceOnSpline;
    mTangent = other.mTangent;
    mLeftBorderDistance = other.mLeftBorderDistance;
    mRightBorderDistance = other.mRightBorderDistance;
    mPointInfo.Fill(other.mPointInfo);
}

void SplinePoint::Lerp(const SplinePoint& from, const SplinePoint& to, float t) {
    const bool closesLoop = to.mIdx < from.mIdx;
    const float endDistance = closesLoop ? from.mDistanceOnSpline + from.mDistanceToNext : to.mDistanceOnSpline;
    mIdx = from.mIdx;
    mPosition = Math::Lerp(from.mPosition, to.mPosition, t);
    mTangent = Math::Lerp(from.mTangent, to.mTangent, t);
    mLeftBorderDistance = Math::Lerp(from.mLeftBorderDistance, to.mLeftBorderDistance, t);
    mRightBorderDistance = Math::Lerp(from.mRightBorderDistance, to.mRightBorderDistance, t);
    mDistanceToNext = Math::Lerp(from.mDistanceToNext, 0.0f, t);
    mDistanceOnSpline = Math::Lerp(from.mDistanceOnSpline, endDistance, t);
    mPointInfo.Lerp(from.mPointInfo, to.mPointInfo, t);
}

void SplinePoint::BuildInfos(int idx, const SplinePoint* prev, const SplinePoint* next) {
    mIdx = idx;
    mDistanceOnSpline = idx != 0 && prev ? prev->mDistanceOnSpline + prev->mDistanceToNext : 0.0f;
    if (!next)
        return;
    mDistanceToNext = Math::Distance(mPosition, next->mPosition);
    if (prev)
        mTangent = ((next->mPosition - mPosition) + (mPosition - prev->mPosition)) / 2.0f;
}

float SplinePoint::GetSignedDistance(const SplinePoint& otherPoint, const Spline& spline) const {
    const float distance = mDistanceOnSpline - otherPoint.mDistanceOnSpline;
    const float length = spline.Length();
    return std::abs(distance) > length / 2.0f ? distance - Math::Sign(distance) * length : distance;
}

} // namespace Orvo::Velmora
