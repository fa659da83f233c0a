// A ball joint with a limit on each axis, between the body on its own object and another. A hinge is one that turns
// about a single axis. It acts while both bodies are enabled, and the two never collide with each other.
#pragma once

#include "platform/physics/RigidBody.h"

class btTypedConstraint;

namespace Platform {

class Joint final : public Component {
public:
    Joint();
    ~Joint() override;

    /// Makes the present pose of the two objects the one from which the angles count. Waking does this too.
    void CaptureRestPose();

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<RigidBody> ConnectedBody;
    Vec3 Anchor;                ///< The pivot, in this object's space.
    Quat Axes = Math::Identity; ///< The joint's axes, relative to this object's.
    /// How far this body may turn from the rest pose about each axis, in degrees. Keep y within 85 either way.
    Vec3 MinAngles{-45.0f};
    Vec3 MaxAngles{45.0f};
    float Friction = 0.0f; ///< The torque that resists turning, N m.

private:
    friend class ConstraintSolver;

    Ref<RigidBody> m_body;
    Pose m_inBody;
    Pose m_inConnectedBody;
    std::unique_ptr<btTypedConstraint> m_native;
};

} // namespace Platform
