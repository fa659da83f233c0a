// Keeps a motorbike from running wide: in a corner at speed, when the point that the rider will reach lies off the
// track, it gives up throttle and adds brake by how far off that point is. Speeds in km/h, distances in metres.
#pragma once

#include "ai/filters/AIInputFilter.h"
#include "platform/math/Curve.h"

#include <string>

namespace Orvo::Velmora {

class SplineFollower;
class VehicleDataProvider;

class AIMotorbikeRidingStyleInputFilter final : public AIInputFilter {
public:
    StepContribution ApplyFilter(float deltaTime, StepContribution step) override;
    void DrawDebug() const override;

    /// Switches the developer's overlay: a line of what the filter sees, and bars of its input and output.
    void ToggleInputDebug();
    bool IsInputDebugShown() const { return m_debugShown; }
    /// Rebuilt on each step while the overlay is shown.
    const std::string& InputDebugStatus() const { return m_debugStatus; }

    float TurnCurvatureThreshold = 0.1f; ///< Of the normalised curvature, from which on the bike is in a corner.
    Vec2 OOTMinMaxCheckDistance; ///< How far ahead to look, from the mind's least speed to its most; 0, 0: never.
    float OOTCheckSightLateralOffset = 0.0f; ///< Towards the inside of the corner, at the sharpest curvature.
    float MaxOutsideDistanceIntervention = Math::MaxFloat; ///< From which on the curves below apply in full.
    Curve ThrottleInterventionByOOTDistance = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Curve BrakeInterventionByOOTDistance = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float DisableOotLogicSpeedThreshold = 70.0f; ///< At or below this speed, nothing changes.

private:
    struct Corner {
        float Curvature = 0.0f; ///< Normalised.
        float Speed = 0.0f;
        bool TurnsLeft = false;
    };

    void CacheOnFirstUse();
    void CheckOutOfTrack(const Corner& corner, StepContribution& step);
    void DescribeCorner(const Corner& corner);

    Ref<SplineFollower> m_follower;
    Ref<VehicleDataProvider> m_telemetry;
    Ref<Transform> m_transform;
    float m_minCurvature = Math::MaxFloat;
    float m_maxCurvature = -Math::MaxFloat;
    bool m_cached = false;
    StepContribution _currStep;

    bool m_debugShown = false;
    std::string m_debugStatus;
    Vec3 m_debugCube; ///< The point looked at.
    bool m_debugCubeShown = false;
};

} // namespace Orvo::Velmora
