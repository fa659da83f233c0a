/*
 * Mixes a computed steer into the player's own. For each input, ModifyInput takes the sensor's
 * follower point, lets SteerTowards work out the steer that leads there, and blends it in by a
 * weight made of speed, heading error, curvature and the player's own effort. Initialize has to
 * run first, since it fetches the data provider and the sensor and reads the curvature range that
 * CurvatureShare scales by. Angles inside are positive to the left, while the steer handed to the
 * input is positive to the right.
 */
#include "ai/aids/AutoSteerHandlebarInputModifier.h"

#include "ai/mind/AIMind.h"
#include "ai/sensors/AISplineInfoCollectorSensor.h"
#include "core/math/MathUtils.h"
#include "platform/physics/Physics.h"
#include "race/track/Spline.h"

namespace Orvo::VKZ {

REFLECT(AutoSteerParameters) {
    FIELD(MinCurvatureRatio);
    FIELD(MaxCurvatureRatio);
}

REFLECT(AutoSteerHandlebarInputModifier, HandlebarInputModifier) {
    FIELD(Bike);
    FIELD(TrackRaycastLayer);
    FIELD(m_MinSteerHelpFactor);
    FIELD(m_MaxSteerHelpFactor);
    FIELD(m_DirectionAngleMult);
    FIELD(m_MinSpeed);
    FIELD(m_PlayersFullSay);
    FIELD(m_SteerLeanSpeedFactor);
    FIELD(m_SteerSpeedDir);
    FIELD(m_SteerLeanSpeedDir);
    FIELD(m_MinAngle);
    FIELD(m_MaxAngle);
}

namespace {

/// Radians, positive when `to` lies to the right.
float TurnBetween(Vec3 from, Vec3 to) {
    return Math::SignedAngle(from, to, Math::Up) * Math::DegToRad;
}

} // namespace

void AutoSteerHandlebarInputModifier::Initialize() {
    m_VehicleDataProvider = Bike->GetVehicleDataProvider();
    const AIMind& mind = *Bike->GetComponentInChildren<AIMind>();
    m_AISplineInfoCollectorSensor = mind.GetComponentInChildren<AISplineInfoCollectorSensor>();
    if (mind.Spline())
        mind.Spline()->GetMinMaxCurvature(m_MinSplineCurvature, m_MaxSplineCurvature);
    else
        Log::Error("Missing Spline in AI Follower.");
}

void AutoSteerHandlebarInputModifier::ModifyInput(float /*deltaTime*/, VehicleInput& input) {
    constexpr float LowestFullHelpSpeed = 0.1f;

    if (!m_AISplineInfoCollectorSensor || !IsOnTrack())
        return;
    const SplinePoint* target = m_AISplineInfoCollectorSensor->FollowerPoint();
    if (!target || m_VehicleDataProvider->IsHeadedBackwards(target->Tangent()))
        return;

    const float speed = m_VehicleDataProvider->GetSpeed();
    const Vec3 travel = MathUtils::PlaceVectorOnXZ(Math::Normalized(m_VehicleDataProvider->GetVelocity()));
    // The floor of 0.1 keeps the range from being empty when m_MinSpeed is 0. With 20, a speed of
    // 10 m/s gives 0.5.
    const float speedShare = MathUtils::GetClampedPercentage(speed, 0.0f, std::max(m_MinSpeed, LowestFullHelpSpeed));
    const float playersSay =
        m_PlayersFullSay > 0.0f ? std::min(std::abs(input.SteerStrength) / m_PlayersFullSay, 1.0f) : 0.0f;
    // A product, so one factor at zero cancels the help. At half speed share, heading help 0.15,
    // curvature share 1 and no steering by the player it is 0.075: a steer of 0 with a target of
    // 0.8 becomes 0.06.
    const float help =
        speedShare * HeadingHelp(*target, travel) * CurvatureShare(target->Info().curvature) * (1.0f - playersSay);
    input.Steer(Math::Lerp(input.SteerStrength, SteerTowards(*target, travel, speed), Math::Clamp01(help)));
}

bool AutoSteerHandlebarInputModifier::IsOnTrack() const {
    constexpr float RunUp = 5.0f;
    static constexpr std::array RaycastVectors = {Math::Down, Math::Up};

    const Vec3 position = Bike->GetTransform().Position();
    return std::ranges::any_of(RaycastVectors, [&](Vec3 direction) {
        // Each ray starts 5 units back against its own direction, so a surface level with the bike
        // is still in front of it. The length is unlimited, so a bike high in a jump still counts
        // as on the track.
        return Physics::Raycast({position - RunUp * direction, direction}, Math::Infinity, TrackRaycastLayer)
            .has_value();
    });
}

float AutoSteerHandlebarInputModifier::SteerTowards(const SplinePoint& target, Vec3 travel, float speed) const {
    constexpr float StraightAhead = 5e-5f;

    const Vec3 offset = target.Position() - m_VehicleDataProvider->GetRigidBody()->WorldCenterOfMass();
    // Positive when the target lies to the left of the travel. At 50 m/s and a factor of 0.02 the
    // angle is doubled.
    const float heading =
        TurnBetween(MathUtils::PlaceVectorOnXZ(offset), travel) * (1.0f + m_SteerLeanSpeedFactor * speed);
    const float lean = ResultingInclination(offset, travel, speed, StraightAhead);
    const float toTheLeft = heading * m_SteerSpeedDir + lean * m_SteerLeanSpeedDir;
    const float strength = MathUtils::GetClampedPercentage(std::abs(toTheLeft), m_MinAngle, m_MaxAngle);
    // For example, a heading term of 0.6 and a lean of 0.5 with weights 0.8 and 0.6 sum to 0.78;
    // over a range of 0 to two pi that is about 0.12, returned as -0.12 because the target is to
    // the left.
    return toTheLeft < 0.0f ? strength : -strength;
}

float AutoSteerHandlebarInputModifier::ResultingInclination(Vec3 offset, Vec3 direction, float speed, float tolerance) {
    constexpr float Gravity = 9.81f;

    const float squareDistance = MathUtils::SquareDistance2D(offset, Math::Zero);
    const float toTheLeft = direction.x * offset.z - direction.z * offset.x;
    // Dividing by the squared distance shows this to be a limit on curvature: a tolerance of 5e-5
    // treats a radius of 10,000 or more as straight. It also catches a zero offset, which would
    // otherwise divide zero by zero below.
    if (std::abs(toTheLeft) <= tolerance * squareDistance)
        return 0.0f;
    // The circle touches the direction of travel at the bike and passes through the offset. For a
    // point 10 ahead and 1 to the left, the radius is 101 / 2 = 50.5; at 20 m/s the lean is
    // atan(400 / 495), about 0.68 radians.
    const float radius = squareDistance / (2.0f * toTheLeft);
    return std::copysign(std::atan2(speed * speed, Gravity * std::abs(radius)), radius);
}

// Measures the error against the line's tangent, not against the way to the point. With a
// multiplier of 0.6 the largest error is 27 degrees, so 13.5 degrees gives 0.10 between 0.05 and
// 0.15. The epsilon avoids a division by zero when the multiplier is 0.
float AutoSteerHandlebarInputModifier::HeadingHelp(const SplinePoint& target, Vec3 travel) const {
    const float largestError = std::max(m_DirectionAngleMult * Math::Pi / 4.0f, MathUtils::EPS6);
    const float error = std::abs(TurnBetween(MathUtils::PlaceVectorOnXZ(target.Tangent()), travel));
    return Math::Lerp(m_MinSteerHelpFactor, m_MaxSteerHelpFactor, std::min(error / largestError, 1.0f));
}

float AutoSteerHandlebarInputModifier::CurvatureShare(float curvature) const {
    // An infinite curvature takes the limit on its side; NaN fails the comparison and takes the
    // minimum.
    if (!std::isfinite(curvature))
        curvature = curvature > 0.0f ? m_MaxSplineCurvature : m_MinSplineCurvature;
    // In doubles, since without a line the range is wider than a float can say.
    const double range = static_cast<double>(m_MaxSplineCurvature) - m_MinSplineCurvature;
    // A line of constant curvature gives 0, hence MinCurvatureRatio. Without a line the limits
    // keep their inverted start values, and an ordinary curvature comes out at about 0.5.
    const double share = range == 0.0 ? 0.0 : (static_cast<double>(curvature) - m_MinSplineCurvature) / range;
    return Math::Lerp(m_CurrentAutosteerParameters.MinCurvatureRatio, m_CurrentAutosteerParameters.MaxCurvatureRatio,
                      Math::Clamp01(static_cast<float>(share)));
}

} // namespace Orvo::VKZ
