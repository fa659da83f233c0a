// A box of the scene whose surroundings are captured as one cube of pictures, for the shiny materials inside it.
#pragma once

#include "platform/math/Bounds.h"
#include "platform/scene/Component.h"

namespace Platform {

class ReflectionProbe final : public Component {
public:
    /// The box in the world: centred on the object's position moved by Center, of Size. The object's rotation and scale
    /// play no part.
    Bounds WorldBounds() const { return {GetTransform().Position() + Center, Size}; }

    Vec3 Size{10.0f};     ///< Metres.
    Vec3 Center;          ///< From the object's position.
    int Resolution = 128; ///< The edge of each picture, in pixels.
    bool Hdr = true;
};

} // namespace Platform
