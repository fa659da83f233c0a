// Makes any visible object follow a physics object, after all other work of the frame.
#pragma once

#include "core/Namespaces.h"
#include "platform/scene/Component.h"

namespace Brightwhirl::Ibisco {

/// A pose that can trail another smoothly.
class TransformHolder {
public:
    TransformHolder(Vec3 position, Quat rotation) : mPosition(position), mRotation(rotation) {}

    Vec3 position() const { return mPosition; }
    Quat rotation() const { return mRotation; }
    Vec3 Velocity() const { return mVelocity; }
    Quat QuatVelocity() const { return mQuatVelocity; }

    void HardSet(Vec3 position, Quat rotation);
    void Interpolate(Vec3 position, Quat rotation, float deltaTime);

    float interpFactor = 0.5f; ///< The smoothing time, in seconds.

private:
    Vec3 mPosition;
    Quat mRotation;
    Vec3 mVelocity = Math::One;
    Quat mQuatVelocity = Math::Identity;
};

class GraphicController final : public Component {
public:
    void OnStart() override;
    void OnLateFrame() override;

    Vec3 OffsetRotation; ///< Not applied.
    Ref<Transform> GraphicObject;
    Ref<Transform> PhysicObject;
    TransformHolder State{Math::Zero, Math::Identity}; ///< The physics object's pose at the start.
    Vec3 Offset;                                       ///< Not applied.
};

} // namespace Brightwhirl::Ibisco
