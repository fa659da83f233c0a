/*
 * Does the arithmetic for single points: deriving distances and tangents from the neighbours,
 * blending a place between two points, and comparing two places round the loop. Copying and
 * blending share the same field lists, so a field added to a list takes part in both. The index
 * and the distances along the line stay outside the lists because blending treats them by rules of
 * their own.
 */
#include "race/track/SplinePoint.h"

#include "platform/reflect/Reflect.h"
#include "race/track/Spline.h"

#include <tuple>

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

namespace {

// The fields that a place between two points takes from them as they stand: Fill copies them, Lerp blends them.
constexpr auto BlendedInfo = std::tuple(&PointInfo::direction, &PointInfo::suggestedSpeed, &PointInfo::maxSpeed,
                                        &PointInfo::curvature, &PointInfo::deltaHeight);
constexpr auto BlendedPoint = std::tuple(&SplinePoint::mPosition, &SplinePoint::mTangent,
                                         &SplinePoint::mLeftBorderDistance, &SplinePoint::mRightBorderDistance);

template<class T>
void CopyListed(T& to, const T& from, const auto& fields) {
    std::apply([&](auto... field) { ((to.*field = from.*field), ...); }, fields);
}

template<class T>
void LerpListed(T& to, const T& from, const T& next, float t, const auto& fields) {
    // Each field is read and written on its own, so the target may be one of the two sources.
    std::apply([&](auto... field) { ((to.*field = Math::Lerp(from.*field, next.*field, t)), ...); }, fields);
}

} // namespace

void PointInfo::Fill(const PointInfo& other) {
    CopyListed(*this, other, BlendedInfo);
}

void PointInfo::Lerp(const PointInfo& from, const PointInfo& to, float t) {
    LerpListed(*this, from, to, t, BlendedInfo);
}

void SplinePoint::Clear() {
    *this = {.mInternalBorder = mInternalBorder};
}

void SplinePoint::Fill(const SplinePoint& other) {
    mIdx = other.mIdx;
    CopyListed(*this, other, BlendedPoint);
    mDistanceToNext = other.mDistanceToNext;
    mDistanceOnSpline = other.mDistanceOnSpline;
    mPointInfo.Fill(other.mPointInfo);
}

void SplinePoint::Lerp(const SplinePoint& from, const SplinePoint& to, float t) {
    // On the closing segment the next point's distance is 0, so the end is computed instead. From
    // 950 with 50 to go, the end is 1000 and t = 0.5 gives 975, not 475. Both values are taken
    // before any field is written, in case this object is also from or to.
    const bool closesLoop = to.mIdx < from.mIdx;
    const float endDistance = closesLoop ? from.mDistanceOnSpline + from.mDistanceToNext : to.mDistanceOnSpline;
    mIdx = from.mIdx;
    LerpListed(*this, from, to, t, BlendedPoint);
    mDistanceToNext = Math::Lerp(from.mDistanceToNext, 0.0f, t);
    mDistanceOnSpline = Math::Lerp(from.mDistanceOnSpline, endDistance, t);
    mPointInfo.Lerp(from.mPointInfo, to.mPointInfo, t);
}

void SplinePoint::BuildInfos(int idx, const SplinePoint* prev, const SplinePoint* next) {
    mIdx = idx;
    // The previous point must already be built, except for index 0, which starts the count.
    mDistanceOnSpline = idx != 0 && prev ? prev->mDistanceOnSpline + prev->mDistanceToNext : 0.0f;
    if (!next)
        return;
    mDistanceToNext = Math::Distance(mPosition, next->mPosition);
    // Without both neighbours the tangent stays as it was. Points at 0, 10 and 30 on one axis give
    // the middle one a tangent of 15.
    if (prev)
        mTangent = ((next->mPosition - mPosition) + (mPosition - prev->mPosition)) / 2.0f;
}

float SplinePoint::SignedDistance(float to, float from, const Spline& spline) {
    const float distance = to - from;
    const float length = spline.Length();
    // On a loop of 1000, from 990 to 10 is -980, which becomes 20. Only one length is added or
    // taken away, so both distances should lie within a single lap.
    return std::abs(distance) > length / 2.0f ? distance - Math::Sign(distance) * length : distance;
}

} // namespace Orvo::Velmora
