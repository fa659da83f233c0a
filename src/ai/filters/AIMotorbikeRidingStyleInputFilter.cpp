#include "ai/filters/AIMotorbikeRidingStyleInputFilter.h"

#include "ai/mind/AIMind.h"
#include "platform/assets/AssetStore.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/ui/Overlay.h"

namespace Orvo::Velmora {
namespace {

constexpr float SightHeight = 3.0f; ///< Metres above the bike, so that a crest does not hide the road.

constexpr Vec2 LabelBoxSize{1200.0f, 50.0f};
constexpr float LabelFontSize = 40.0f;

Asset<Texture> Pixel(Color color) {
    return MakeAsset<Texture>(Image(1, 1, color));
}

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

    m_incomingSteer = step.SteerAngle;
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
        if (m_debugCube) { // gone with its scene, perhaps
            m_debugCube->GetTransform().SetPosition(sight);
            if (!m_debugCube->IsActiveSelf())
                m_debugCube->SetActive(true);
        }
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

Rect AIMotorbikeRidingStyleInputFilter::InputDebugBars::Across(Vec2 at, float value) {
    const float length = PixelsPerUnit * value;
    return {length < 0.0f ? at.x + length : at.x, at.y, std::abs(length), Thickness};
}

Rect AIMotorbikeRidingStyleInputFilter::InputDebugBars::Upward(Vec2 at, float value) {
    const float length = PixelsPerUnit * std::max(value, 0.0f);
    return {at.x, at.y - length, Thickness, length};
}

void AIMotorbikeRidingStyleInputFilter::ToggleInputDebug() {
    m_debugShown = !m_debugShown;
    if (!m_debugSetUp)
        SetUpInputDebug();
    else if (m_debugCube)
        m_debugCube->SetActive(false);

    UI::Overlay& overlay = Runtime::Use<UI::Overlay>();
    if (m_debugShown) {
        overlay.OnGui.Add(this, &AIMotorbikeRidingStyleInputFilter::DrawInputDebug);
    } else {
        overlay.OnGui.Remove(this, &AIMotorbikeRidingStyleInputFilter::DrawInputDebug);
        m_debugStatus.clear();
    }
}

void AIMotorbikeRidingStyleInputFilter::SetUpInputDebug() {
    m_debugSetUp = true;
    using Bars = InputDebugBars;
    m_labelBox = {LabelPosition.x - 0.5f * LabelBoxSize.x, LabelPosition.y, LabelBoxSize.x, LabelBoxSize.y};
    m_referenceBars = {Bars::Across(SteerBarPosition, -1.0f),         Bars::Across(SteerBarPosition, 1.0f),
                       Bars::Across(IncomingSteerBarPosition, -1.0f), Bars::Across(IncomingSteerBarPosition, 1.0f),
                       Bars::Upward(ThrottleBarPosition, 1.0f),       Bars::Upward(BrakeBarPosition, 1.0f)};
    m_black = Pixel(Color::Black);
    m_blue = Pixel(Color::Blue);
    m_green = Pixel(Color::Green);
    m_red = Pixel(Color::Red);

    // Seen, and never in the way: it has no collider.
    m_debugCube = SceneObject::Create("Input debug cube");
    const Asset<Material> material = MakeAsset<Material>(Assets().Load<Shader>("shaders/unlit.shader"));
    material->SetBaseColor(Color::Red);
    m_debugCube->AddComponent<MeshRenderer>([&](MeshRenderer& renderer) {
        renderer.Mesh = MakeAsset<Mesh>(MeshData::Cube());
        renderer.Materials = {material};
        renderer.CastShadows = ShadowCastingMode::Off;
    });
}

void AIMotorbikeRidingStyleInputFilter::DrawInputDebug(UI::ImmediateGui& gui) const {
    using Bars = InputDebugBars;
    gui.DrawTexture(m_labelBox, m_black);
    gui.Label(m_labelBox, m_debugStatus, LabelFontSize, true);
    for (const Rect& bar : m_referenceBars)
        gui.DrawTexture(bar, m_black);
    if (mMind)
        gui.DrawTexture(Bars::Across(SteerBarPosition, mMind->CurrentStepContribution().SteerAngle), m_blue);
    gui.DrawTexture(Bars::Across(IncomingSteerBarPosition, m_incomingSteer), m_green);
    gui.DrawTexture(Bars::Upward(ThrottleBarPosition, _currStep.ThrottleValue), m_green);
    gui.DrawTexture(Bars::Upward(BrakeBarPosition, _currStep.BrakeValue), m_red);
}

void AIMotorbikeRidingStyleInputFilter::OnDestroy() {
    if (m_debugCube)
        Destroy(m_debugCube);
}

} // namespace Orvo::Velmora
