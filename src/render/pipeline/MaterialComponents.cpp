/*
 * Holds three independent components that act at different moments: one sets render queues at
 * start, one assigns sorting orders when enabled, and one writes a blur size every frame.
 */
#include "render/pipeline/MaterialComponents.h"

#include "platform/ui/drawing/Image.h"
#include "render/pipeline/RenderUtils.h"

namespace Orvo::Velmora {

REFLECT(SetRenderQueue, Component) {
    FIELD(RenderQueue);
    FIELD(Renderer);
    FIELD(ParticleRenderer);
}
REFLECT(MaterialSortIdHelper, Component) {
    FIELD(SkipTransparentRenderers);
}
REFLECT(UIBlurMaterialUpdater, Component) {
    FIELD(Image);
    FIELD(BlurValue);
}

void SetRenderQueue::OnStart() {
    // The first reference is converted to the base type so that both fit in one list; either may
    // be unset.
    for (const Ref<Platform::Renderer>& renderer : {Ref<Platform::Renderer>(Renderer), ParticleRenderer}) {
        if (!renderer)
            continue;
        for (const Asset<Material>& material : renderer->OwnMaterials())
            material->RenderQueue = RenderQueue;
    }
}

void MaterialSortIdHelper::AssignSortIds() const {
    for (const Ref<MeshRenderer>& renderer : FindComponents<MeshRenderer>()) {
        const Asset<Material> material = renderer->SharedMaterial();
        const bool skipped = !material || (SkipTransparentRenderers && IsTransparent(*renderer));
        // Renderers that share a material get the same number, its instance id, and so fall
        // together. Skipped ones return to 0, which also clears an earlier id.
        renderer->SortingOrder = skipped ? 0 : material->InstanceId();
    }
}

bool MaterialSortIdHelper::IsTransparent(const MeshRenderer& meshRenderer) {
    const Asset<Material> material = meshRenderer.SharedMaterial();
    return material && RenderUtils::IsTransparent(*material);
}

void UIBlurMaterialUpdater::OnFrame() {
    static const ShaderId size{"_Size"};
    // Both the image and its material must be set, as neither is tested.
    Image->Material->Values.SetFloat(size, BlurValue);
}

} // namespace Orvo::Velmora
