// What a collider is made of. Materials are compared by identity, so a game can hang its own tables on them.
#pragma once

#include "platform/reflect/Asset.h"

namespace Platform {

/// A contact takes the mean of its two materials' values. A collider without a material has these defaults.
class PhysicMaterial final : public DataAsset {
public:
    static constexpr float DefaultFriction = 0.6f;

    float Friction = DefaultFriction;
    float Bounciness = 0.0f; ///< The share of the closing speed that comes back, 0 to 1.
};

} // namespace Platform
