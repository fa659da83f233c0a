// Gravity, and which layers meet. Without this file every layer meets every other.
#pragma once

#include "platform/math/Math.h"
#include "platform/reflect/Asset.h"
#include "platform/scene/Layers.h"

namespace Platform {

class PhysicsSettings final : public DataAsset {
public:
    static constexpr std::string_view Address = "physics/settings";

    /// Holds both ways round, for contacts and triggers alike.
    struct Rule {
        Platform::Layer Layer;
        LayerMask With;
    };

    Vec3 Gravity{0.0f, -9.81f, 0.0f};
    std::vector<Rule> Collisions; ///< Layers that no rule brings together pass through each other.
};

} // namespace Platform
