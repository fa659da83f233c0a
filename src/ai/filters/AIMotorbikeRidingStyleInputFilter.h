// Keeps a motorbike from running wide: in a corner at speed, when the point that the rider will reach lies off the
// track, it gives up throttle and adds brake by how far off that point is. Speeds in km/h, distances in metres.
#pragma once

#include "ai/filters/AIInputFilter.h"
#include "platform/graphics/Texture.h"
#include "platform/math/Bounds.h"
#include "platform/math/Curve.h"

#include <array>
#include <string>

namespace Platform::UI {
class ImmediateGui;
}

namespace Orvo::Velmora {

class SplineFollower;
class VehicleDataProvider;

class AIMotorbikeRidingStyleInputFilter final : public AIInputFilter {
public:
    /// The overlay's bars, in the pixels of the immediate GUI's screen from its top left corner downwards.
    struct InputDebugBars {
        static constexpr float PixelsPerUnit = 50.0f;
        static constexpr float Thickness = 5.0f;
        /// From `at` to the right for a positive value, to the left for a negative one.
        static Rect Across(Vec2 at, float value);
        /// From `at` upwards.
        static Rect Upward(Vec2 at, float value);
    };

    StepContribution ApplyFilter(float deltaTime, StepContribution step) override;
    void OnDestroy() override;

    /// Switches the developer's overlay: a line of what the filter sees over bars of the steer, the throttle and the
    /// brake, and a cube at the point that it looks at. Every toggle hides the cube; the next look shows it again.
    void ToggleInputDebug();
    bool IsInputDebugShown() const { return m_debugShown; }
    /// Rebuilt on each step while the overlay is shown.
    const std::string& InputDebugStatus() const { return m_debugStatus; }
    /// Made at the first switch-on.
    Ref<SceneObject> InputDebugCube() const { return m_debugCube; }

    // Where the overlay puts its parts. The label is centred on its position; the bars start at theirs.
    Vec2 LabelPosition{960.0f, 100.0f};
    Vec2 SteerBarPosition{960.0f, 300.0f};         ///< What the rider sends to the bike, in blue.
    Vec2 IncomingSteerBarPosition{960.0f, 350.0f}; ///< What reaches this filter, in green.
    Vec2 ThrottleBarPosition{1010.0f, 250.0f};     ///< This filter's output, in green.
    Vec2 BrakeBarPosition{910.0f, 250.0f};         ///< This filter's output, in red.

    float TurnCurvatureThreshold = 0.1f; ///< Of the normalised curvature, from which on the bike is in a corner.
    Vec2 OOTMinMaxCheckDistance; ///< How far ahead to look, from the mind's least speed to its most; 0, 0: never.
    float OOTCheckSightLateralOffset = 0.0f; ///< Towards the inside of the corner, at the sharpest curvature.
    float MaxOutsideDistanceIntervention = Math::MaxFloat; ///< From which on the curves below apply in full.
    Curve ThrottleInterventionByOOTDistance = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Curve BrakeInterventionByOOTDistance = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float DisableOotLogicSpeedThreshold = 70.0f; ///< At or below this speed, nothing changes.
    /// Whether a look-ahead off the track counts only when the bike's turn takes it off too: the line of the heading
    /// leaves the road in every corner that the bike follows, while the arc that the bike is turning on stays on it.
    bool OOTSightFollowsTurn = false;
    /// With the sight on the turn, the share of the intervention that a rider still makes for each unit of its fourth
    /// error, when the turn keeps it on the road but its heading does not.
    float HeadingSightHeedByError = 0.0f;

private:
    struct Corner {
        float Curvature = 0.0f; ///< Normalised.
        float Speed = 0.0f;
        bool TurnsLeft = false;
    };

    void CacheOnFirstUse();
    void CheckOutOfTrack(const Corner& corner, StepContribution& step);
    Vec3 SightOnTurn(float lateral, float ahead) const;
    bool StaysOnTrack(Vec3 sight) const;
    void DescribeCorner(const Corner& corner);
    void SetUpInputDebug();
    void DrawInputDebug(UI::ImmediateGui& gui) const;

    Ref<SplineFollower> m_follower;
    Ref<VehicleDataProvider> m_telemetry;
    Ref<Transform> m_transform;
    float m_minCurvature = Math::MaxFloat;
    float m_maxCurvature = -Math::MaxFloat;
    bool m_cached = false;
    StepContribution _currStep;

    float m_incomingSteer = 0.0f;

    bool m_debugShown = false;
    bool m_debugSetUp = false;
    std::string m_debugStatus;
    Rect m_labelBox;
    std::array<Rect, 6> m_referenceBars; ///< Black, behind the bars of the values.
    Asset<Texture> m_black, m_blue, m_green, m_red;
    Ref<SceneObject> m_debugCube; ///< At the point looked at.
};

} // namespace Orvo::Velmora
