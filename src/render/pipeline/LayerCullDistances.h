// Gives a camera, when it starts, the distance beyond which it leaves out each layer.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/Camera.h"

namespace Orvo::Utils {

class LayerCullDistances final : public Component {
public:
    struct CullDistanceSetting {
        LayerMask Layers;
        float Distance = 0.0f; ///< Metres; 0 leaves it to the far plane.
    };

    void OnStart() override { ApplyCullDistances(); }

    void ApplyCullDistances() const;

    Ref<Platform::Camera> Camera;
    float DefaultDistance = 0.0f;
    std::vector<CullDistanceSetting> Settings; ///< A later one overrides an earlier one.
};

} // namespace Orvo::Utils
