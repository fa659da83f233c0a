/*
 * Stores where a joint sits in each of its two bodies, and enters it with the constraint solver
 * while it is enabled.
 */
#include "platform/physics/Joint.h"

#include "platform/physics/world/PhysicsWorld.h"

namespace Platform {

REFLECT(Joint, Component) {
    FIELD(ConnectedBody);
    FIELD(Anchor);
    FIELD(Axes);
    FIELD(MinAngles);
    FIELD(MaxAngles);
    FIELD(Friction);
}

Joint::Joint() = default;
Joint::~Joint() = default;

void Joint::CaptureRestPose() {
    const Ref<RigidBody> body = GetComponent<RigidBody>();
    if (!body || !ConnectedBody || body == ConnectedBody)
        throw std::invalid_argument("A joint needs a body on its own object, and another to connect to");

    const Transform& own = GetTransform();
    const Transform& other = ConnectedBody->GetTransform();
    m_body = body;
    // A Pose has no scale, so the anchor is scaled here.
    m_inBody = {own.Scale() * Anchor, Axes};
    // The same pivot goes out to the world and back into the other body's space, so the two frames
    // coincide at rest.
    m_inConnectedBody =
        Pose{other.Position(), other.Rotation()}.ToLocal(Pose{own.Position(), own.Rotation()}.ToWorld(m_inBody));
}

void Joint::OnWake() {
    CaptureRestPose();
}

void Joint::OnEnable() {
    PhysicsWorld::Get().Solver().Add(*this);
}

void Joint::OnDisable() {
    // The world may already be gone at this point, hence Find and a null check.
    if (PhysicsWorld* world = Runtime::Find<PhysicsWorld>())
        world->Solver().Remove(*this);
}

} // namespace Platform
