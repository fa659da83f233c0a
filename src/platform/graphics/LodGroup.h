// Shows one of several sets of renderers, by how far the camera is from this object.
#pragma once

#include "platform/graphics/Renderer.h"

namespace Platform {

class LodGroup final : public Component {
public:
    struct Level {
        /// Metres up to which this level shows, through a lens of 60 degrees; 0 for no limit.
        float Distance = 0.0f;
        std::vector<Ref<Renderer>> Renderers;
    };

    void OnEnable() override;
    void OnDisable() override;

    /// Called by the pipeline for each camera. Beyond the last level nothing shows.
    void Select(float distance);

    std::vector<Level> Levels; ///< The finest first. A renderer may belong to several.
    Vec3 Center;               ///< The local point that distances are measured to.
    int ForcedLevel = -1;
};

} // namespace Platform
