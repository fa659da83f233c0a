/*
 * Ties the wheel's enabled state to its collider's object and shifts the wheel to its anchor on
 * waking.
 */
#include "vehicle/bike/Wheel.h"

namespace Brightwhirl::Ibisco {

REFLECT(Wheel, Component) {
    FIELD(rigidBody);
    FIELD(wheelTransform);
    FIELD(suspensionTransform);
    FIELD(wheelCollider);
    FIELD(AbsVehicleMinSpeedThreshold);
    FIELD(AbsMinWheelRpmThreshold);
    FIELD(motor);
    FIELD(steering);
    FIELD(anchorOffset);
}

void Wheel::OnWake() {
    Transform& transform = GetTransform();
    // The local rotation turns the offset into the parent's space, so a tilted wheel moves along
    // its own up axis.
    transform.SetLocalPosition(transform.LocalPosition() + transform.LocalRotation() * Math::Up * anchorOffset);
}

void Wheel::OnStart() {
    if (!wheelCollider)
        SetEnabled(false);
}

void Wheel::OnEnable() {
    if (wheelCollider)
        wheelCollider->Owner().SetActive(true);
}

void Wheel::OnDisable() {
    if (wheelCollider)
        wheelCollider->Owner().SetActive(false);
}

} // namespace Brightwhirl::Ibisco
