// What components hear from the physics step. All calls come after the step, when the bodies have moved, so a listener
// may set velocities, add impulses, or destroy things. A component listens by also deriving from one of these.
#pragma once

#include "platform/math/Math.h"
#include "platform/reflect/Ref.h"

namespace Platform {

class Collider;
class RigidBody;

/// Two bodies that touch, or a body and a static collider, as one of them sees it.
struct Contact {
    Ref<Collider> OtherCollider;
    Ref<RigidBody> OtherBody; ///< None for a static collider.
    Vec3 Point;
    Vec3 Normal;           ///< Away from the other.
    Vec3 RelativeVelocity; ///< The other's velocity minus one's own, before the collision changed them.
};

/// For a component on the object of a body, or of a static collider.
class ContactListener {
public:
    virtual void OnContactBegin(const Contact&) {}
    /// In each later step of the touch.
    virtual void OnContactStay(const Contact&) {}
    virtual void OnContactEnd(const Contact&) {}

protected:
    ~ContactListener() = default;
};

/// For a component on the object of a trigger. It hears of each collider of a body, however fast that passes through.
class TriggerListener {
public:
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    /// In each later step inside.
    virtual void OnTriggerStay(Collider& /*other*/) {}
    /// Also after a teleport, a change of layer or disabling; not for a collider that was destroyed.
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    ~TriggerListener() = default;
};

} // namespace Platform
