// Behaviours that act on the rider's speed alone: follow the slowest rider straight ahead, hold the pace of a chosen
// rider, cap the speed, force full throttle, or brake to a stop. Targets are km/h, the telemetry m/s.
#pragma once

#include "ai/behaviours/BaseAIBehaviour.h"
#include "ai/sensors/AINearbyVehiclesSensor.h"

namespace Orvo::Velmora {

class AISplineInfoCollectorSensor;

/// Slows to the slowest rider in a narrow zone straight ahead, which reaches further with speed, and asks for that
/// speed by the time that rider is reached. It never raises the target speed nor lengthens its distance.
class KeepNextAISpeedBehaviour final : public BaseAIBehaviour {
public:
    void AIUpdateSpeedAndPosition(float aiUpdateStep, AITargetInfo& currentTargetInfo) override;
    void DrawDebug() const override;

    bool VehicleInRange() const { return mVehicleInRange; }
    bool OverrideMinSpeed() const { return mOverrideMinSpeed; }
    float CurrentRefSpeed() const { return mCurrentRefSpeed; }

    ObjectId mNearbyVehicleSensorID;
    ObjectId mSplineInfoCollectorID;
    float mMaxForwardDistanceToCheck = 10.0f; ///< Metres, at the mind's top speed.
    float mMinForwardDistanceToCheck = 3.0f;  ///< Metres, standing.
    float mMaxTestZone = 1.5f;                ///< Half the zone's width at the rider, metres.
    float mTestZoneIncreaseAngle = 5.0f;      ///< Degrees by which each edge opens.
    bool mOnlyHuman = false;

private:
    void OnInit() override;
    void OnBehaviourEnabled() override;
    void OnBehaviourDisabled() override { DropSensors(); }
    void OnBehaviourReset() override { DropSensors(); }
    void DropSensors();
    bool IsInZone(Vec3 local, float searchDistance) const;

    Ref<AINearbyVehiclesSensor> mNearbyVehiclesSensor;
    Ref<AISplineInfoCollectorSensor> mSplineInfoSensor;
    bool mVehicleInRange = false;
    bool mOverrideMinSpeed = false;
    float mCurrentRefSpeed = 0.0f;
    float mDebugDistanceTocheck = -1.0f;
};

/// Holds the forward speed of one rider while that rider is behind by at least a threshold: to wait for it, or not
/// to run away from it. The rider and the threshold come from the editor or from the whiteboard.
class KeepTargetAISpeedBehaviour final : public BaseAIBehaviour {
public:
    void AIUpdateSpeedAndPosition(float aiUpdateStep, AITargetInfo& currentTargetInfo) override;

    ObjectId mTargetId{"KeepSpeedTarget"};                 ///< The whiteboard's key of the rider.
    ObjectId mTargetDistanceId{"KeepSpeedTargetDistance"}; ///< The whiteboard's key of the threshold.
    bool mUseBoardTarget = false;
    bool mUseBoardMinDistance = false;
    bool mKeepMinSpeed = false; ///< Slows down to the rider's speed.
    bool mKeepMaxSpeed = false; ///< Speeds up to it.
    Ref<AIMind> mTarget;
    float mSkipIfDistanceMinThan = 40.0f; ///< Metres; 0 or less acts at any distance.
    ObjectId mNearbyVehicleSensorID;

private:
    void OnInit() override;
    void OnBehaviourEnabled() override;
    void OnBehaviourDisabled() override { mNearbyVehiclesSensor = nullptr; }
    void OnBehaviourReset() override { mNearbyVehiclesSensor = nullptr; }
    /// Throws for a whiteboard entry that is not a rider's mind.
    Ref<AIMind> TargetRider() const;
    float DistanceBehind(const AIMind& target) const;

    Ref<AINearbyVehiclesSensor> mNearbyVehiclesSensor;
};

class AISpeedLimitBehaviour final : public BaseAIBehaviour {
public:
    void AIUpdateSpeedAndPosition(float aiUpdateStep, AITargetInfo& currentTargetInfo) override;

    float MaxAllowedSpeed = Math::MaxFloat; ///< km/h

private:
    void OnInit() override;
};

/// The mind gives full throttle for as long as this is active.
class AIFullThrottleBehaviour final : public BaseAIBehaviour {
private:
    void OnBehaviourEnabled() override;
    void OnBehaviourDisabled() override;
};

/// Brakes in proportion to the speed, with the bars straight, or throttles while the bike rolls backwards. Its step
/// result's flags come from the template: it needs its brake and throttle considered, and the target's throttle
/// forced to nothing.
class AIForceStopBehaviour final : public BaseAIBehaviour {
public:
    void AIUpdate(float aiUpdateStep, StepContribution previousFrameStepContribution,
                  StepContribution contributionFromTargetAndSpeed) override;

private:
    void OnInit() override;
};

} // namespace Orvo::Velmora
