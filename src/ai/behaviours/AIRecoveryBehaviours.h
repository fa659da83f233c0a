// The behaviours that get a rider going again: a respawn on the track, and a short ride backwards out of a place where
// it is stuck. Two more carry what a later recovery may need and, for now, change nothing.
#pragma once

#include "ai/behaviours/BaseAIBehaviour.h"
#include "race/track/Spline.h"

#include <optional>

namespace Orvo::Velmora {

class AISplineInfoCollectorSensor;

/// Puts the bike back on the nearest side of the track once each time it is enabled, and says so on the whiteboard.
class AIRespawnBehaviour final : public BaseAIBehaviour {
public:
    void AIUpdateSpeedAndPosition(float aiUpdateStep, AITargetInfo& currentTargetInfo) override;

private:
    void OnBehaviourEnabled() override { mRespawned = false; }
    void OnBehaviourDisabled() override;

    bool mRespawned = false;
};

/// Aims a metre ahead of the bike at a speed below zero, which the mind rides backwards; it replaces any target.
class AIGoBackBehaviour final : public BaseAIBehaviour {
public:
    void AIUpdateSpeedAndPosition(float aiUpdateStep, AITargetInfo& currentTargetInfo) override;

private:
    void OnInit() override { mAiBhPriority.mExecutionPriority = 10; }
};

/// Watches the rider's place on the line, and leaves the target as it is.
class AIKeepTrjOnTrackBehaviour final : public BaseAIBehaviour {
public:
    void AIUpdateSpeedAndPosition(float aiUpdateStep, AITargetInfo& currentTargetInfo) override;

    ObjectId m_splineInfoCollectorID;
    float mKeepSpeedOnCorrection = 0.75f; ///< Only stored.

private:
    void OnInit() override;
    void OnBehaviourEnabled() override;
    void OnBehaviourDisabled() override { Forget(); }
    void OnBehaviourReset() override { Forget(); }
    void Forget();

    Asset<Velmora::Spline> mSpline;
    Ref<AISplineInfoCollectorSensor> mInfoCollectorSensor;
    std::optional<SplinePoint> mCurrentPoint;
};

/// The settings of a correction of wheel slip, which applies none: its step result adds nothing.
class AIAvoidSlipBehaviour final : public BaseAIBehaviour {
public:
    void AIUpdate(float aiUpdateStep, StepContribution previousFrameStepContribution,
                  StepContribution contributionFromTargetAndSpeed) override;

    // Half the summed speeds, in m/s, and the mean sideways slip of the grounded wheels, of the first and the second
    // half of the vehicle's wheel indices.
    float GetFrontWheelsSpeed() const { return WheelsSpeed(false); }
    float GetRearWheelsSpeed() const { return WheelsSpeed(true); }
    float GetFrontWheelsSlip() const { return WheelsSlip(false); }
    float GetRearWheelsSlip() const { return WheelsSlip(true); }

    float NoSlipThresold() const { return mNoSlipThresold; }
    void SetNoSlipThresold(float value) { mNoSlipThresold = value; }
    float UnderSteerRange() const { return mUnderSteerRange; }
    void SetUnderSteerRange(float value) { mUnderSteerRange = value; }
    float OverSteer1Range() const { return mOverSteer1Range; }
    void SetOverSteer1Range(float value) { mOverSteer1Range = value; }
    float OverSteer2Range() const { return mOverSteer2Range; }
    void SetOverSteer2Range(float value) { mOverSteer2Range = value; }
    float UnderSteerMaxCorrection() const { return mUnderSteerMaxCorrection; }
    void SetUnderSteerMaxCorrection(float value) { mUnderSteerMaxCorrection = value; }
    float OverSteer1MaxCorrection() const { return mOverSteer1MaxCorrection; }
    void SetOverSteer1MaxCorrection(float value) { mOverSteer1MaxCorrection = value; }
    float OverSteer2MaxCorrection() const { return mOverSteer2MaxCorrection; }
    void SetOverSteer2MaxCorrection(float value) { mOverSteer2MaxCorrection = value; }
    float AccelerationReductionFactor() const { return mAccelerationReductionFactor; }
    void SetAccelerationReductionFactor(float value) { mAccelerationReductionFactor = value; }
    float BrakeReductionFactor() const { return mBrakeReductionFactor; }
    void SetBrakeReductionFactor(float value) { mBrakeReductionFactor = value; }

    float mNoSlipThresold = 0.1f;
    float mUnderSteerRange = 1.0f;
    float mOverSteer1Range = 1.0f;
    float mOverSteer2Range = 1.0f;
    float mUnderSteerMaxCorrection = 1.0f;
    float mOverSteer1MaxCorrection = 1.0f;
    float mOverSteer2MaxCorrection = 1.0f;
    float mAccelerationReductionFactor = 1.0f;
    float mBrakeReductionFactor = 1.0f;

private:
    void OnInit() override;
    void OnBehaviourDisabled() override { mCurrentStepResult.Clear(); }
    void OnBehaviourReset() override { mCurrentStepResult.Clear(); }

    float WheelsSpeed(bool rear) const;
    float WheelsSlip(bool rear) const;
};

} // namespace Orvo::Velmora
