// The mirror in the circuit's asphalt, as the track manager knows it: it may follow the ground under the local
// human's vehicle in place of the fixed plane of the circuit's scene. The visuals' planar reflection is one.
#pragma once

#include "core/Namespaces.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

class Vehicle;

class AsphaltReflection : public Component {
public:
    /// Keeps the plane that it has when the vehicle carries nothing that follows the ground under it.
    virtual void FollowGroundUnder(Vehicle& vehicle) = 0;
};

} // namespace Orvo::Velmora
