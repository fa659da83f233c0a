// Reads the racing line ahead of the rider: the follower point, which the rider steers at, and the lowest suggested
// speed and sharpest curvature within a sample window. Both reach further with speed. Metres, km/h and 1/m.
#pragma once

#include "ai/sensors/AISensor.h"
#include "race/track/Spline.h"

#include <optional>

namespace Orvo::Velmora {

class AISplineInfoCollectorSensor final : public AISensor {
public:
    enum class CurvatureError { None, NaN, PlusInf, MinusInf };

    /// Null until the rider's follower has found its place.
    const SplinePoint* CurrentPoint() const { return mCurrentPoint ? &*mCurrentPoint : nullptr; }
    /// Positive to the right of the line.
    float LateralDistance() const { return mLateralDistance; }
    /// Null while the sensor is inactive, and until it has collected.
    const SplinePoint* FollowerPoint() const { return mFollowerPoint.Idx() >= 0 ? &mFollowerPoint : nullptr; }
    float FollowerPointDistance() const { return mFollowerPointDistance; }
    /// A positive offset is to the LEFT, unlike LateralDistance.
    Vec3 GetFollowerPointPosWithOffset(float lateralOffset) const;
    /// Evenly spaced between the current point and the follower point.
    std::span<const SplinePoint> IntermediatePoints() const { return mIntermediatePoints; }
    /// Where the sample window ends.
    const SplinePoint* ThirdSamplePoint() const { return mLastSamplePoint ? &*mLastSamplePoint : nullptr; }

    /// Up to the follower point. These three log an error for a curvature that is not finite.
    float MinCurvature() const { return Reported("MinCurvature ", mMinCurvature); }
    float MaxCurvature() const { return Reported("MaxCurvature ", mMaxCurvature); }
    float NormalizedCurvature(float curvature) const;

    /// Over the sample window, as they are and as this rider judges them.
    float ReferenceSpeed() const { return mReferenceSpeed; }
    float ReferenceCurvature() const { return mReferenceCurvature; }
    float ReferenceSpeedBySkill() const { return mReferenceSpeedBySkill; }
    float ReferenceCurvatureBySkill() const { return mReferenceCurvatureBySkill; }

    static CurvatureError CurvatureChecked(float curvature, float& checkedCurvature);
    static std::string_view CurvatureErrorToString(CurvatureError error);

    void DrawDebug() const override;

    // Standing, and at the mind's maximum speed. The window is four times as long.
    float splineSamplesMinDistance = 0.0f;
    float splineSamplesMaxDistance = 0.0f;
    // Standing, at half the mind's maximum speed, and at all of it.
    float splineFollowerMinDistance = 0.0f;
    float splineFollowerMidDistance = 0.0f;
    float splineFollowerMaxDistance = 0.0f;
    float splineDeltaHeightToDistanceMul = 0.0f; ///< How much a slope stretches the window.
    int intermediatePointsCount = 3;

private:
    void OnInit() override;
    void OnSensorEnabled() override;
    void OnSensorDisabled() override;
    void OnSensorReset() override;
    void OnCollectSensorInfo(float aiUpdateStep) override;

    static float Reported(std::string_view prefix, float curvature);
    void ClearIntermediatePoints();
    float FollowerDistanceAt(float speedFactor) const;
    float SampleDistanceAt(float speedFactor) const;
    void PlaceFollowerPoints();
    void WalkToFollowerPoint();
    void ScanSampleWindow(float sampleDistance);
    void ApplyPsyche();

    Asset<Spline> mSpline;
    std::optional<SplinePoint> mCurrentPoint;
    float mLateralDistance = 0.0f;
    SplinePoint mFollowerPoint;
    float mFollowerPointDistance = 0.0f;
    std::vector<SplinePoint> mIntermediatePoints;
    std::optional<SplinePoint> mLastSamplePoint;
    float mMinCurvature = Math::MaxFloat;
    float mMaxCurvature = -Math::MaxFloat;
    float mReferenceSpeed = 0.0f;
    float mReferenceCurvature = 0.0f;
    float mReferenceSpeedBySkill = 0.0f;
    float mReferenceCurvatureBySkill = 0.0f;
};

} // namespace Orvo::Velmora
