// Ground painted with trees, as data: its size and where each tree stands. Nothing draws it; tools turn its trees into
// scene objects.
#pragma once

#include "platform/scene/Component.h"

namespace Platform {

class Terrain final : public Component {
public:
    struct TreeInstance {
        Vec3 Position;         ///< In 0..1 of the terrain's size on each axis.
        float Rotation = 0.0f; ///< About the world's up axis, in radians.
        float WidthScale = 1.0f;
        float HeightScale = 1.0f;
    };

    Vec3 Size{1000.0f, 600.0f, 1000.0f}; ///< Metres, from the object's position.
    std::vector<TreeInstance> TreeInstances;
};

} // namespace Platform
