/*
 * Runs one camera's passes in the order of their events. EnqueuePass and the features fill a queue
 * of borrowed pointers, ConfigureCameraTarget sets where the camera draws, and Execute empties the
 * queue, binding the camera ahead of each pass from BeforeOpaques on. Earlier passes run without
 * that binding.
 */
#include "platform/graphics/pipeline/CameraRenderer.h"

#include "platform/graphics/Lighting.h"
#include "platform/math/InsertionSort.h"

namespace Platform {

REFLECT(RenderFeature) {
    FIELD(Active);
}
REFLECT(CameraRendererData, DataAsset) {
    FIELD(Features);
}

void CameraRenderer::ConfigureCameraTarget(RenderTargetId color, RenderTargetId depth) {
    m_color = std::move(color);
    m_depth = std::move(depth);
}

void CameraRenderer::AddFeaturePasses(RenderingData& data) {
    for (const std::shared_ptr<RenderFeature>& feature : m_features)
        if (feature && feature->Active)
            feature->AddPasses(*this, data);
    // HasPassAt and Execute read the event of each entry, so no null may stay in the queue.
    std::erase(m_queue, nullptr);
}

bool CameraRenderer::HasPassAt(int event) const {
    return std::ranges::count(m_queue, event, &RenderPass::Event) > 0;
}

void CameraRenderer::Execute(RenderContext& context, RenderingData& data) {
    std::vector<RenderPass*> passes = std::exchange(m_queue, {});
    InsertionSort(passes, &RenderPass::Event);
    context.SetCameraTargets(data.Camera.TargetTexture, m_color);

    bool cleared = false;
    for (RenderPass* pass : passes) {
        // Only the first of these passes may clear; the later ones bind the targets again with
        // their contents kept.
        if (pass->Event >= PassEvent::BeforeOpaques)
            BindCamera(context, data, !std::exchange(cleared, true));
        context.Device().Mark(pass->Name(), true);
        pass->Execute(context, data);
        context.Device().Mark(pass->Name(), false);
    }

    // Cleanup waits until the last pass has run, so that a pass can still use what an earlier one
    // made.
    CommandBuffer buffer("Finish Camera");
    for (RenderPass* pass : passes)
        pass->Cleanup(buffer);
    // The overlays of a stack draw into its base camera's targets.
    if (data.Camera.IsLastInStack)
        FinishRendering(buffer);
    context.Execute(buffer);
    passes.clear();
    // Handing the emptied vector back keeps its memory for the next run. A pass queued while the
    // others ran is dropped here.
    m_queue = std::move(passes);
}

void CameraRenderer::BindCamera(RenderContext& context, const RenderingData& data, bool clear) const {
    const Camera& camera = *data.Camera.Camera;
    CommandBuffer buffer("Set Up Camera");
    buffer.SetTarget(m_color, m_depth);
    if (m_color == RenderTargetId::CameraTarget() && !data.Camera.IsDefaultViewport) {
        buffer.SetViewport(data.Camera.PixelRect);
        buffer.SetScissor(data.Camera.PixelRect);
    }
    buffer.SetViewProjection(data.Camera.View, data.Camera.Projection);
    if (clear && camera.Clear != ClearFlags::Nothing) {
        const Environment* environment = data.Culling->Environment;
        const bool skyCoversAll = camera.Clear == ClearFlags::Skybox && environment && environment->Sky;
        // Color is kept where the sky will cover it and for an overlay, which draws over its base
        // camera. A Skybox camera without a sky gets Background instead. Depth is cleared in each
        // of these cases.
        const bool keepColor =
            skyCoversAll || camera.Clear == ClearFlags::Depth || data.Camera.Kind == CameraKind::Overlay;
        buffer.ClearTarget(keepColor ? std::nullopt : std::optional(camera.Background), true);
    }
    context.Execute(buffer);
}

} // namespace Platform
