// One concern of riding: follow the line, avoid the others, get started, recover. The rider's state machine switches
// behaviours on and off by id, and the mind calls the active ones on every tactical step.
#pragma once

#include "ai/mind/AIMindComponent.h"
#include "ai/mind/AITargetInfo.h"
#include "ai/mind/StepContribution.h"

namespace Orvo::Velmora {

class VehicleDataProvider;

class BaseAIBehaviour : public AISensorsListener {
public:
    enum class ContributionType {
        SteerAndThrottleBreak, ///< Writes its own step result in AIUpdate, which the mind blends in.
        SpeedAndPosition,      ///< Rewrites the rider's target in AIUpdateSpeedAndPosition.
    };

    /// Higher comes first.
    struct AIPriority {
        int mExecutionPriority = 1;
        int mSteerPriority = 1;
        int mThrottlePriority = 1;
    };

    void Init(AIMind& mind, VehicleDataProvider& vehicleData);
    void EnableBehaviour();
    void DisableBehaviour();
    void Reset();

    /// Leaves the behaviour's own contribution in mCurrentStepResult.
    virtual void AIUpdate(float aiUpdateStep, StepContribution previousFrameStepContribution,
                          StepContribution contributionFromTargetAndSpeed);
    /// The target is as the behaviours of higher priority left it.
    virtual void AIUpdateSpeedAndPosition(float aiUpdateStep, AITargetInfo& currentTargetInfo);

    bool IsBehaviourEnabled() const { return mEnabled; }
    const AIPriority& Priority() const { return mAiBhPriority; }
    ContributionType MyContributionType() const { return mCotributionType; }
    void SetMyContributionType(ContributionType type) { mCotributionType = type; }
    VehicleDataProvider& VehicleData() const { return *mDataProvider; }
    void SetVehicleData(Ref<VehicleDataProvider> vehicleData) { mDataProvider = vehicleData; }
    StepContribution CurrentStepContribution() const { return mCurrentStepResult; }
    const AITargetInfo& CurrentTargetInfo() const { return mTargetInfo; }

    /// Its flags come from the template: with none set, throttle and brake stay out of the blend.
    StepContribution mCurrentStepResult;

protected:
    std::string_view KindName() const final { return "AI Behaviour"; }

    /// Where a behaviour declares its sensors, priority and contribution type.
    virtual void OnInit() {}
    /// The sensors have been handed in by now.
    virtual void OnBehaviourEnabled() {}
    virtual void OnBehaviourDisabled() {}
    virtual void OnBehaviourReset() {}

    AIPriority mAiBhPriority;
    AITargetInfo mTargetInfo; ///< The behaviour's own working copy.

private:
    Ref<VehicleDataProvider> mDataProvider;
    ContributionType mCotributionType = ContributionType::SpeedAndPosition;
    bool mEnabled = false;
};

} // namespace Orvo::Velmora
