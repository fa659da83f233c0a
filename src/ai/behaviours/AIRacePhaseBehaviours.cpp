/*
 * Changes how a rider behaves in the first part of a race, through the mind's board, psyche and
 * collision avoidance. The start behaviour moves the rider sideways from his own offset to a
 * random one nearby, publishing each step on the board. The early-stages behaviour swaps in launch
 * values and another avoidance configuration. Both hand control back when disabled.
 */
#include "ai/behaviours/AIRacePhaseBehaviours.h"

#include "ai/behaviours/CollisionAvoidBehaviour.h"
#include "ai/mind/AIMind.h"
#include "platform/math/Random.h"

namespace Orvo::Velmora {

REFLECT(AIRaceStartBehaviour, BaseAIBehaviour) {
    FIELD(MinMaxAdditionalOffset);
    FIELD(TimeToTargetOffset);
    FIELD(BorderMargin);
}

REFLECT(AIRaceEarlyStagesBehaviour, BaseAIBehaviour) {
    FIELD(CurrentCollisionAvoidBehaviour);
    FIELD(SafeCollisionAvoidBhConfiguration);
}

void AIRaceStartBehaviour::OnBehaviourEnabled() {
    _splineFollower = mMind->GetTrajectorySplineFollower();
    _initialOffset = _currOffset = _splineFollower->LateralDistance();
    _targetOffset = _initialOffset + Random::Range(MinMaxAdditionalOffset.x, MinMaxAdditionalOffset.y);
    // AIUpdateSpeedAndPosition reads the current point, so a follower without one is updated from
    // the vehicle's position first.
    if (!_splineFollower->HasCurrentPoint())
        _splineFollower->MyUpdate(mMind->VehicleTransform().Position());

    AIWhiteBoard& board = mMind->AiBoard();
    // The published offset begins at the rider's present one, so he is not asked to jump sideways.
    board.SetValueBool(AIConstants::Keep_Distance_From_Spline, true);
    board.SetValueFloat(AIConstants::Distance_From_Spline_Offset, _currOffset);
    board.SetValueBool(AIConstants::Distance_From_Spline_Skip_Interpolation, true);
}

void AIRaceStartBehaviour::OnBehaviourDisabled() {
    AIWhiteBoard& board = mMind->AiBoard();
    board.ResetValue(AIConstants::Keep_Distance_From_Spline);
    board.ResetValue(AIConstants::Distance_From_Spline_Offset);
    board.ResetValue(AIConstants::Distance_From_Spline_Skip_Interpolation);
    _splineFollower = nullptr;
}

// The target stays inside the margins of the track where the rider is now.
void AIRaceStartBehaviour::AIUpdateSpeedAndPosition(float aiUpdateStep, AITargetInfo& /*currentTargetInfo*/) {
    const SplinePoint& here = _splineFollower->CurrentPoint();
    // Offsets are negative to the left. With the left border 5 away and a margin of 1, a target of
    // -4.5 becomes -4. The narrowed target is kept when the track widens again, and the right-hand
    // limit, applied last, wins if the two conflict.
    if (here.LeftBorderDistance() - BorderMargin.x < -_targetOffset)
        _targetOffset = BorderMargin.x - here.LeftBorderDistance();
    if (_targetOffset > here.RightBorderDistance() - BorderMargin.y)
        _targetOffset = here.RightBorderDistance() - BorderMargin.y;

    _currTime += aiUpdateStep;
    // From 0 to 2 in 4 seconds, the offset is 0.5 after one. A time of 0 goes straight to the
    // target and avoids the division.
    const float offset = TimeToTargetOffset > 0.0f
                             ? Math::Lerp(_initialOffset, _targetOffset, _currTime / TimeToTargetOffset)
                             : _targetOffset;
    _currOffset = offset;
    mMind->AiBoard().SetValueFloat(AIConstants::Distance_From_Spline_Offset, offset);
}

void AIRaceEarlyStagesBehaviour::OnBehaviourEnabled() {
    mMind->AiPsyche().SetLaunchValues();
    if (CurrentCollisionAvoidBehaviour) {
        // Must be read before the replacement below, since OnBehaviourDisabled puts it back.
        _originalCollisionAvoidConf = CurrentCollisionAvoidBehaviour->CommonConfig();
        CurrentCollisionAvoidBehaviour->SetCommonConfig(SafeCollisionAvoidBhConfiguration);
    }
}

void AIRaceEarlyStagesBehaviour::OnBehaviourDisabled() {
    mMind->AiPsyche().SetCurrentConfigValues();
    if (CurrentCollisionAvoidBehaviour)
        CurrentCollisionAvoidBehaviour->SetCommonConfig(_originalCollisionAvoidConf);
}

} // namespace Orvo::Velmora
