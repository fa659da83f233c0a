#include "ai/filters/AIMotorbikeRidingStyleInputFilter.h"

#include "ai/mind/AIMind.h"
#include "platform/graphics/DebugDraw.h"

namespace Orvo::Velmora {
namespace {

constexpr float SightHeight = 3.0f; ///< Metres above the bike, so that a crest does not hide the road.

} // namespace

REFLECT(AIMotorbikeRidingStyleInputFilter, AIInputFilter) {
    FIELD(TurnCurvatureThreshold);
    FIELD(OOTMinMaxCheckDistance);
    FIELD(OOTCheckSightLateralOffset);
    FIELD(MaxOutsideDistanceIntervention);
    FIELD(ThrottleInterventionByOOTDistance);
    FIELD(BrakeInterventionByOOTDistance);
    FIELD(DisableOotLogicSpeedThreshold);
}

void AIMotorbikeRidingStyleInputFilter::CacheOnFirstUse() {
    if (m_cached)
        return;
    m_follower = mMind->GetTrajectorySplineFollower();
    m_telemetry = mMind->Telemetry();
    m_transform = mMind->VehicleTransform();
    mMind->Spline()->GetMinMaxCurvature(m_minCurvature, m_maxCurvature);
    m_cached = true;
}

// The turn is read on the racing line at the index of the track's point, which pairs points of two lines by index.
StepContribution AIMotorbikeRidingStyleInputFilter::ApplyFilter(float /*deltaTime*/, StepContribution step) {
    CacheOnFirstUse();
    const Spline& track = *mMind->Spline();
    const SplinePoint& here = *track.GetClosestPoint(m_transform->Position());
    const Spline& line = *m_follower->MySpline();
    const SplinePoint& next = line.PointAt(here.Idx() + 1);
    const SplinePoint& afterNext = line.GetNextPoint(next);
    const float turn = Math::Cross(next.Position() - here.Position(), afterNext.Position() - next.Position()).y;
    const Corner corner{.Curvature = here.Info().curvature / m_maxCurvature + m_minCurvature,
                        .Speed = mMind->SpeedKmh(),
                        .TurnsLeft = turn < 0.0f};

    if (m_debugShown)
        DescribeCorner(corner);
    if (OOTMinMaxCheckDistance != Vec2())
        CheckOutOfTrack(corner, step);
    _currStep = step;
    return step;
}

// The outside distance is measured to the far edge of the track.
void AIMotorbikeRidingStyleInputFilter::CheckOutOfTrack(const Corner& corner, StepContribution& step) {
    const AIConfig& config = mMind->AiConfig();
    const float lateral =
        Math::Lerp(0.0f, OOTCheckSightLateralOffset, corner.Curvature) * (corner.TurnsLeft ? -1.0f : 1.0f);
    const float ahead = Math::Lerp(OOTMinMaxCheckDistance.x, OOTMinMaxCheckDistance.y,
                                   Math::InverseLerp(config.mMinSpeed, config.mMaxSpeed, corner.Speed));
    const Vec3 sight = m_transform->TransformPoint(Vec3(lateral, SightHeight, ahead));

    const SplinePoint& there = *mMind->Spline()->GetClosestPoint(sight);
    const float across = m_transform->InverseTransformPoint(there.Position()).x;
    const float right = across + there.RightBorderDistance();
    const float left = across - there.LeftBorderDistance();
    if (m_debugShown) {
        m_debugStatus += right < 0.0f ? " Going OOT Right" : left > 0.0f ? " Going OOT Left" : " Will stay on track";
        m_debugCube = sight;
        m_debugCubeShown = true;
    }
    float outside = 0.0f;
    if (right < 0.0f)
        outside = std::abs(left);
    else if (left > 0.0f)
        outside = std::abs(right);
    else
        return;

    const float share = Math::InverseLerp(0.0f, MaxOutsideDistanceIntervention, outside);
    if (corner.Curvature >= TurnCurvatureThreshold && corner.Speed > DisableOotLogicSpeedThreshold) {
        step.ThrottleValue = Math::Clamp01(step.ThrottleValue - ThrottleInterventionByOOTDistance.Evaluate(share));
        step.BrakeValue = Math::Clamp01(step.BrakeValue + BrakeInterventionByOOTDistance.Evaluate(share));
    }
}

void AIMotorbikeRidingStyleInputFilter::DescribeCorner(const Corner& corner) {
    const bool turning = corner.Curvature >= TurnCurvatureThreshold;
    m_debugStatus = turning ? "Turning" : "Straight";
    if (turning) {
        const float lateral = m_follower->LateralDistance();
        const bool inside = corner.TurnsLeft ? lateral < 0.0f : lateral >= 0.0f;
        m_debugStatus += corner.TurnsLeft ? " Left" : " Right";
        m_debugStatus += inside ? " Inside" : " Outside";
    }
    m_debugStatus += corner.Speed > mMind->CurrentTargetInfo().mTargetSpeed ? " Slowing down" : " Accelerating";
}

void AIMotorbikeRidingStyleInputFilter::ToggleInputDebug() {
    m_debugShown = !m_debugShown;
    if (!m_debugShown) {
        m_debugCubeShown = false;
        m_debugStatus.clear();
    }
}

void AIMotorbikeRidingStyleInputFilter::DrawDebug() const {
    if (m_debugCubeShown)
        DebugDraw::Box(m_debugCube, Quat(), Vec3(0.5f), Color::Red);
}

} // namespace Orvo::Velmora
