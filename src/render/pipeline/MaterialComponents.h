// Small components that adjust materials, and the order in which they are drawn.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/MeshRenderer.h"

namespace Platform::UI {
class Image;
}

namespace Orvo::Velmora {

/// Moves the materials of two renderers to another queue, without touching others who share them.
class SetRenderQueue final : public Component {
public:
    void OnStart() override;

    int RenderQueue = Queues::Opaque;
    Ref<MeshRenderer> Renderer;
    Ref<Platform::Renderer> ParticleRenderer;
};

/// Whenever it is enabled, makes the mesh renderers of all scenes that share a material sort together.
class MaterialSortIdHelper final : public Component {
public:
    void OnEnable() override { AssignSortIds(); }

    void AssignSortIds() const;
    static bool IsTransparent(const MeshRenderer& meshRenderer);

    bool SkipTransparentRenderers = true;
};

/// Keeps the "_Size" of an image's material at a value that an animation can drive.
class UIBlurMaterialUpdater final : public Component {
public:
    void OnFrame() override;

    Ref<UI::Image> Image;
    float BlurValue = 0.0f;
};

} // namespace Orvo::Velmora
