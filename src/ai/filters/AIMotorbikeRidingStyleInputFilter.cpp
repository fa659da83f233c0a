#include "ai/filters/AIMotorbikeRidingStyleInputFilter.h"

#include "ai/mind/AIMind.h"
#include "platform/assets/AssetStore.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/ui/Overlay.h"

namespace Orvo::Velmora {
namespace {

constexpr float SightHeight = 3.0f;    ///< Metres above the bike, so that a crest does not hide the road.
constexpr float LeastTurnSpeed = 1.0f; ///< m/s: slower, the heading stands for the turn.
constexpr float MostSightTurn = 1.5f;  ///< Radians of the arc to the look-ahead: a hairpin's, and no further round.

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
    FIELD(OOTSightFollowsTurn);
    FIELD(HeadingSightHeedByError);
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

    const Spline& track = *mMind->Spline();
    const SplinePoint& there = *track.GetClosestPoint(sight);
    const float across = m_transform->InverseTransformPoint(there.Position()).x;
    float right = across + there.RightBorderDistance();
    float left = across - there.LeftBorderDistance();
    // A bike that turns back towards the road is not running wide, wherever its heading points: where it will be is on
    // the road, and half way there too, since a bike that heads out while it turns in goes wider first. A rider that
    // errs trusts that turn the less, and still backs off by as much as it errs.
    float heed = 1.0f;
    if (OOTSightFollowsTurn && (right < 0.0f || left > 0.0f) && StaysOnTrack(SightOnTurn(lateral, ahead)) &&
        StaysOnTrack(SightOnTurn(lateral, 0.5f * ahead))) {
        heed =
            HeadingSightHeedByError > 0.0f ? Math::Clamp01(mMind->AiPsyche().Error4() * HeadingSightHeedByError) : 0.0f;
        if (heed <= 0.0f)
            right = left = 0.0f;
    }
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
        step.ThrottleValue =
            Math::Clamp01(step.ThrottleValue - heed * ThrottleInterventionByOOTDistance.Evaluate(share));
        step.BrakeValue = Math::Clamp01(step.BrakeValue + heed * BrakeInterventionByOOTDistance.Evaluate(share));
    }
}

bool AIMotorbikeRidingStyleInputFilter::StaysOnTrack(Vec3 sight) const {
    const Spline& track = *mMind->Spline();
    const SplinePoint& there = *track.GetClosestPoint(sight);
    // To the left of the track's middle there, in metres.
    const float leftOfMiddle =
        Math::Dot(sight - there.Position(), track.GetLateralPointPosition(there, 1.0f) - there.Position());
    // With the whole bike on the road.
    const float margin = 0.5f * mMind->AiConfig().mHorizontalSize;
    return leftOfMiddle + margin <= there.LeftBorderDistance() && margin - leftOfMiddle <= there.RightBorderDistance();
}

// On the arc of the bike's travel and turn, `ahead` metres along it, and `lateral` metres to the right of the travel.
Vec3 AIMotorbikeRidingStyleInputFilter::SightOnTurn(float lateral, float ahead) const {
    const Vec3 velocity = m_telemetry->GetVelocity();
    const Vec3 flat{velocity.x, 0.0f, velocity.z};
    const float speed = Math::Length(flat);
    if (speed < LeastTurnSpeed)
        return m_transform->TransformPoint(Vec3(lateral, SightHeight, ahead));
    const Vec3 forward = flat / speed;
    const Vec3 right = Math::Cross(Math::Up, forward);
    // Positive to the right; the chord of the arc splits into a part along the travel and one across it.
    const float turn =
        Math::Clamp(m_telemetry->GetLastAngularVelocity().y / speed * ahead, -MostSightTurn, MostSightTurn);
    constexpr float Straight = 1e-4f;
    const float along = std::abs(turn) < Straight ? ahead : ahead * std::sin(turn) / turn;
    const float aside = std::abs(turn) < Straight ? 0.5f * ahead * turn : ahead * (1.0f - std::cos(turn)) / turn;
    return m_transform->Position() + forward * along + right * (aside + lateral) + Math::Up * SightHeight;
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
