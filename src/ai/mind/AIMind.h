// The brain of one rider. Every bike has one: on the human's it rides during a rolling start, and otherwise feeds the
// driving aids.
//
// Its state machine says which behaviours and decisions are active, and those say which sensors are. It never
// schedules itself: the AISystem calls its three layers (AIMindLayers.cpp). Speeds in the AI are km/h, while the
// vehicle's telemetry is in m/s.
#pragma once

#include "ai/mind/AIConfig.h"
#include "ai/mind/AIPsyche.h"
#include "ai/mind/AITargetInfo.h"
#include "ai/mind/AIWhiteBoard.h"
#include "ai/mind/StepContribution.h"
#include "race/providers/ranking/RaceDataProvider.h"
#include "race/session/cast/RiderMind.h"
#include "race/track/SplineFollower.h"
#include "vehicle/Vehicle.h"

#include <unordered_map>

namespace Platform {
class StateMachine;
}

namespace Orvo::Velmora {

class AIDecision;
class AIInputFilter;
class AISensor;
class AISensorsListener;
class AIVehicleInputProvider;
class BaseAIBehaviour;

class AIMind : public Component, public RiderMind {
public:
    using AIConfig = Velmora::AIConfig;

    enum class EStartType { eStartOnGrid, eStartRunning };

    struct AIParameters {
        float mOvertakeDistance = 0.0f; ///< Only stored.
    };

    void OnDisable() override { DisableMind(); }

    /// Finds the parts, starts the state machine and joins the AI system. The vehicle must have been set.
    void Init();
    /// Sets the racing line.
    void SetSpline(Asset<Velmora::Spline> spline);
    void ConfigurePsyche(Asset<AICompetitorConfigData> competitorConfig);
    /// These two join and leave the AI system, if there is one.
    void EnableMind();
    void DisableMind();
    /// Drops all that is active, without the hooks of disabling, and restarts the state machine.
    void Reset();
    void SetRaceFinished(bool finished);

    // An unknown id, or one that is already in the state asked for, changes nothing.
    void EnableBehaviour(ObjectId behaviourId);
    void DisableBehaviour(ObjectId behaviourId);
    void EnableDecision(ObjectId decisionId);
    void DisableDecision(ObjectId decisionId);

    /// In the order of their activation.
    const std::vector<Ref<AIDecision>>& ActiveDecisions() const { return mActiveDecisions; }

    bool HasSensor(ObjectId objectId) const { return SensorsDictionary.contains(objectId); }
    /// With the sensors that it depends on. Logs an error and gives none for an unknown id.
    Ref<AISensor> ActivateSensor(ObjectId objectId);
    void DisableSensor(AISensor& sensor);

    // The AI system calls these. A step is in seconds.
    void UpdateRaceInfo();
    void UpdateAISensors(float aiUpdateStep);
    void UpdateStrategicLayerAI(float aiUpdateStep);
    void UpdateTacticalLayerAI(float aiUpdateStep);
    void UpdateControlLayerAI(float aiUpdateStep);
    void DrawDebug() const;

    Ref<Velmora::Vehicle> Vehicle() const { return mVehicle; }
    void SetVehicle(Ref<Velmora::Vehicle> vehicle) { mVehicle = vehicle; }
    /// Sets the vehicle and the AI's input provider among its parts.
    void BindToVehicle(Ref<Velmora::Vehicle> vehicle) override;
    Ref<AIVehicleInputProvider> InputProvider() const { return mInputProvider; }
    void SetInputProvider(Ref<AIVehicleInputProvider> inputProvider) { mInputProvider = inputProvider; }
    Ref<StateMachine> Fsm() const { return mFsm; }
    void SetFsm(Ref<StateMachine> fsm) { mFsm = fsm; }
    EStartType StartType() const { return mStartType; }
    void SetStartType(EStartType startType) { mStartType = startType; }

    /// These two are known from Init on.
    Transform& VehicleTransform() const { return *mVehicleTransform; }
    VehicleDataProvider& Telemetry() const { return *m_telemetry; }
    float SpeedKmh() const;
    /// By the race's record of the vehicle; false outside a race.
    bool IsHuman() const;
    /// The race's record of the vehicle, found at Init; none outside a race.
    Ref<RaceDataProvider::VehicleData> VehicleData() const { return mVehicleData; }

    /// The track's main spline once the AI system has run, and until then the racing line.
    const Asset<Velmora::Spline>& Spline() const { return m_spline; }
    /// The mind's own follower, on the racing line. The vehicle's is on the median.
    Ref<SplineFollower> GetTrajectorySplineFollower() const { return splineFollower; }

    const AITargetInfo& CurrentTargetInfo() const { return mTargetInfo; }
    const AITargetInfo& LastFrameTargetInfo() const { return mLastFrameTargetInfo; }
    /// What was last sent to the bike.
    StepContribution CurrentStepContribution() const { return mCurrentFrameResult; }

    AIConfig& AiConfig() { return mConfig; }
    const AIConfig& AiConfig() const { return mConfig; }
    AIPsyche& AiPsyche() const { return *mPsyche; }
    AIWhiteBoard& AiBoard() { return mWhiteboard; }
    const AIParameters& AiParameters() const { return mAiParameters; }
    const Asset<AICompetitorConfigData>& HackCompConfig() const { return mHackCompConfig; }

    Asset<AICompetitorConfigData> mHackCompConfig; ///< Only stored.
    Asset<Velmora::Spline> trajectorySpline;
    Ref<SplineFollower> splineFollower;
    EStartType mStartType = EStartType::eStartOnGrid;
    AIConfig mConfig;
    Ref<AIPsyche> mPsyche;
    Ref<AIVehicleInputProvider> mInputProvider;
    Ref<Velmora::Vehicle> mVehicle;
    Ref<StateMachine> mFsm;                              ///< Disabled in the template.
    float mSteerMinValueForPriority = 0.01f;             ///< A behaviour's steer counts only above this.
    float mThrottleMinValueForPriprity = 0.01f;          ///< Only stored.
    std::vector<Ref<AIInputFilter>> mActiveInputFilters; ///< Applied in this order.
    AIParameters mAiParameters;

protected:
    virtual void OnInit() {}

private:
    using Behaviours = std::vector<Ref<BaseAIBehaviour>>;

    void ReserveForEveryPart();

    /// Orders behaviours by execution priority, highest first.
    struct ExecPrioritySorter {
        bool operator()(const Ref<BaseAIBehaviour>& first, const Ref<BaseAIBehaviour>& second) const;
    };

    /// The shares that behaviours cut from the final throttle and brake.
    struct Reductions {
        float Throttle = 0.0f;
        float Brake = 0.0f;
    };

    void SetFsmFlag(std::string_view name, bool value);
    Behaviours& ActiveListOf(const BaseAIBehaviour& behaviour);
    void ResolveDependencies(AISensorsListener& listener);
    void ReleaseDependencies(AISensorsListener& listener);

    void ConvertTargetPosAndSpeedToStepContribution(float aiDeltaTime, StepContribution& contribution) const;
    float SteerTowardsTarget() const;
    struct LineShape {
        /// The curvature that brings a rider to a target at this angle and distance, over the line's own.
        float Pursued(float sine, float distance) const;

        float Curvature = 0.0f;
        float ChordCurvature = 0.0f;
    };
    bool FollowsTheLinesCurve() const;
    const Curve& GripBySpeed() const;
    LineShape ShapeOfTheLine() const;
    float SteerForCurvature(float curvature) const;
    void AddBehaviourSteers();
    Reductions AddBehaviourThrottlesAndBrakes();

    static constexpr ExecPrioritySorter mExecPrioritySorter{};

    Ref<Transform> mVehicleTransform;
    Ref<VehicleDataProvider> m_telemetry;
    Ref<RaceDataProvider::VehicleData> mVehicleData;
    Asset<Velmora::Spline> m_spline;
    AIWhiteBoard mWhiteboard;

    std::unordered_map<ObjectId, Ref<BaseAIBehaviour>> BehavioursDictionary;
    std::unordered_map<ObjectId, Ref<AISensor>> SensorsDictionary;
    std::unordered_map<ObjectId, Ref<AIDecision>> DecisionsDictionary;

    std::vector<Ref<AISensor>> mActiveSensors; ///< Each after those that it depends on.
    Behaviours mActiveBehaviours;
    Behaviours mSpeedAndPositionActiveBehaviours; ///< Highest execution priority first.
    Behaviours mSteerAndThrottleBreakActiveBehaviours;
    std::vector<Ref<AIDecision>> mActiveDecisions; ///< In the order of their activation.

    AITargetInfo mTargetInfo;
    AITargetInfo mLastFrameTargetInfo;
    StepContribution mTargetAndSpeedContribution; ///< What the target asks for, after the filters.
    StepContribution mCurrentTacticalFrameResult; ///< That, blended with the behaviours' own contributions.
    StepContribution mLastTacticalFrameResult;
    StepContribution mCurrentFrameResult; ///< As published.
    StepContribution mLastFrameResult;    ///< What the throttle and brake ramps start from.
    float mAskedThrottle = 0.0f;          ///< The target's throttle of the last step, before the filters.
};

} // namespace Orvo::Velmora
