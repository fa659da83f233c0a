// Moves a body's centre of mass away from where its colliders put it. Write the offset; the body follows once a frame.
#pragma once

#include "core/Namespaces.h"
#include "platform/physics/RigidBody.h"

namespace Korrin::Rollvane {

class CenterOfMass final : public Component {
public:
    void OnStart() override;
    void OnFrame() override;

    Vec3 centerOfMass; ///< The body's own, in its axes, as found at the start.
    Vec3 centerOfMassOffset;
    Vec3 prevOffset;
    Ref<RigidBody> rb;
    bool showCOM = true; ///< Among the debug lines.
};

} // namespace Korrin::Rollvane
