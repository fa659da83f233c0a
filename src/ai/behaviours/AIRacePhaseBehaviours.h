// The behaviours of the first moments of a race. Off the grid a rider holds its own line beside the racing line,
// moved out by a random amount within the track, until its state lets go; the follow-spline behaviour reads that offset
// from the whiteboard. Through the first seconds a rider is also lifted towards its best (all the way, unless its
// difficulty says otherwise), and avoids the others more carefully.
// Offsets are metres to the right of travel.
#pragma once

#include "ai/behaviours/BaseAIBehaviour.h"
#include "ai/data/AICollisionAvoidBhConfigData.h"

namespace Orvo::Velmora {

class CollisionAvoidBehaviour;
class SplineFollower;

class AIRaceStartBehaviour final : public BaseAIBehaviour {
public:
    void AIUpdateSpeedAndPosition(float aiUpdateStep, AITargetInfo& currentTargetInfo) override;

    Vec2 MinMaxAdditionalOffset;          ///< The least and the most that is added to the offset of the grid.
    float TimeToTargetOffset = 0.0f;      ///< Seconds from the grid's offset to the target; 0: at once.
    Vec2 BorderMargin = Vec2(1.0f, 1.0f); ///< Kept from the left and the right border.

private:
    void OnInit() override { mAiBhPriority.mExecutionPriority = 2; }
    void OnBehaviourEnabled() override;
    void OnBehaviourDisabled() override;

    Ref<SplineFollower> _splineFollower;
    float _initialOffset = 0.0f;
    float _currOffset = 0.0f;
    float _targetOffset = 0.0f;
    float _currTime = 0.0f; ///< Never set back, so a second start reaches its target at once.
};

/// While enabled: the psyche at its launch values, and the careful preset in the rider's collision avoidance, if it has
/// one. A rider without a preset of its own keeps the careful one afterwards.
class AIRaceEarlyStagesBehaviour final : public BaseAIBehaviour {
public:
    Ref<CollisionAvoidBehaviour> CurrentCollisionAvoidBehaviour;
    Asset<AICollisionAvoidBhConfigData> SafeCollisionAvoidBhConfiguration;

private:
    void OnBehaviourEnabled() override;
    void OnBehaviourDisabled() override;

    Asset<AICollisionAvoidBhConfigData> _originalCollisionAvoidConf;
};

} // namespace Orvo::Velmora
