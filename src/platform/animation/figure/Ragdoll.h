// Hands a figure from its animator to the jointed bodies below it, and back. Author the bodies disabled.
//
// The figure goes limp when it is active and no longer pinned to its animation. It then leaves its parent, or every
// move of that would drag the bodies along, and flies on as the body that carried it was moving.
#pragma once

#include "platform/scene/Component.h"

namespace Platform {

class RigidBody;

class Ragdoll final : public Component {
public:
    enum class Mode { Active, Disabled };

    void OnFixedStep() override;

    Mode GetMode() const { return m_mode; }
    void SetMode(Mode mode);
    /// At 1 the animation holds the figure; below that it is let go.
    float PinWeight() const { return m_pinWeight; }
    void SetPinWeight(float weight);
    bool IsLimp() const { return m_isLimp; }

    /// The blow that throws a figure has already slowed its carrier, so it takes the velocity of a moment before.
    float VelocityMemorySeconds = 0.1f;

private:
    struct LocalPose {
        Ref<Transform> Of;
        Vec3 Position;
        Quat Rotation;
    };

    void OnWake() override;
    void OnDestroy() override;
    void Refresh();
    void GoLimp();
    void Recover();
    void FollowCarrier();
    void Remember(Transform& transform);

    Mode m_mode = Mode::Disabled;
    float m_pinWeight = 1.0f;
    bool m_isLimp = false;
    std::optional<Ref<SceneObject>> m_parent; ///< The one that it has; while limp, the one that it left.
    Ref<Transform> m_root;                    ///< Of its tree, when the carrier was looked for.
    Ref<RigidBody> m_carrier;
    Vec3 m_carriedVelocity;
    std::vector<LocalPose> m_posesBeforeFall;
    size_t m_preparedColliders = 0;
};

} // namespace Platform
