// Blends the player's steering towards what would take the bike to the point on the racing line that its AI mind is
// looking at. It helps more the faster the bike goes and the further it heads off the line, less the more the player
// steers himself, and only on the track.
#pragma once

#include "vehicle/VKZBike.h"
#include "vehicle/input/HandlebarVehicleInputProvider.h"

namespace Orvo::Velmora {
class AISplineInfoCollectorSensor;
struct SplinePoint;
} // namespace Orvo::Velmora

namespace Orvo::VKZ {

/// What the help is multiplied by, on the straightest and on the most curved point of the line.
struct AutoSteerParameters {
    bool operator==(const AutoSteerParameters&) const = default;

    float MinCurvatureRatio = 0.0f;
    float MaxCurvatureRatio = 0.0f;
};

class AutoSteerHandlebarInputModifier final : public HandlebarInputModifier {
public:
    /// The lean, in radians and positive to the left, that turns a flat direction into a circle through a point at
    /// this offset.
    static float ResultingInclination(Vec3 offset, Vec3 direction, float speed, float tolerance);

    void Initialize() override;
    void ModifyInput(float deltaTime, VehicleInput& input) override;

    void SetSteerModifierParameter(float minCurvatureRatio, float maxCurvatureRatio) {
        m_CurrentAutosteerParameters = {minCurvatureRatio, maxCurvatureRatio};
    }

    Ref<VKZBike> Bike;
    LayerMask TrackRaycastLayer;

    // How much it helps
    float m_MinSteerHelpFactor = 0.05f; ///< When heading along the line.
    float m_MaxSteerHelpFactor = 0.15f; ///< At the largest heading error,
    float m_DirectionAngleMult = 0.6f;  ///< which is this many times 45 degrees.
    float m_MinSpeed = 20.0f;           ///< m/s; below it the help fades.
    /// The player's own steering that takes all the say back from the help, which it takes back in proportion; none
    /// leaves the help its say whatever the player does.
    float m_PlayersFullSay = 0.0f;

    // Where it steers
    float m_SteerLeanSpeedFactor = 0.02f; ///< The heading term grows by this share for each m/s.
    float m_SteerSpeedDir = 0.8f;         ///< The weight of the heading term.
    float m_SteerLeanSpeedDir = 0.6f;     ///< The weight of the lean term.
    float m_MinAngle = 0.0f;              ///< Radians of their sum that give no steer,
    float m_MaxAngle = Math::TwoPi;       ///< and full steer.

private:
    bool IsOnTrack() const;
    float SteerTowards(const SplinePoint& target, Vec3 travel, float speed) const;
    float HeadingHelp(const SplinePoint& target, Vec3 travel) const;
    float CurvatureShare(float curvature) const;

    Ref<AISplineInfoCollectorSensor> m_AISplineInfoCollectorSensor;
    Ref<VehicleDataProvider> m_VehicleDataProvider;
    AutoSteerParameters m_CurrentAutosteerParameters;
    float m_MinSplineCurvature = Math::MaxFloat;
    float m_MaxSplineCurvature = -Math::MaxFloat;
};

} // namespace Orvo::VKZ
