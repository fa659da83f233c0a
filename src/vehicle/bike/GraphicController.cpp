/*
 * Puts the visible object exactly at the physics object's pose late in each frame, with no
 * smoothing; both must be bound.
 */
#include "vehicle/bike/GraphicController.h"

#include "core/math/MathUtils.h"

namespace Brightwhirl::Ibisco {

REFLECT(GraphicController, Component) {
    FIELD(OffsetRotation);
    FIELD(GraphicObject);
    FIELD(PhysicObject);
    FIELD(Offset);
}

// Leaves the velocities alone, so a later Interpolate starts with the old ones.
void TransformHolder::HardSet(Vec3 position, Quat rotation) {
    mPosition = position;
    mRotation = rotation;
}

// The two velocities carry the damping from one call to the next.
void TransformHolder::Interpolate(Vec3 position, Quat rotation, float deltaTime) {
    mPosition = Math::SmoothDamp(mPosition, position, mVelocity, interpFactor, deltaTime);
    mRotation = MathUtils::SmoothDamp(mRotation, rotation, mQuatVelocity, interpFactor, deltaTime);
}

void GraphicController::OnStart() {
    State.HardSet(PhysicObject->Position(), PhysicObject->Rotation());
}

void GraphicController::OnLateFrame() {
    GraphicObject->SetPose(PhysicObject->Position(), PhysicObject->Rotation());
}

} // namespace Brightwhirl::Ibisco
