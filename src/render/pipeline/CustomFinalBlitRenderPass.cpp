/*
 * Copies a source target out in one of two ways, depending on the camera's viewport. Setup stores
 * the source and the fit, and Execute reads them later, so a new Setup before Execute replaces the
 * earlier one.
 */
#include "render/pipeline/CustomFinalBlitRenderPass.h"

namespace Orvo::Velmora {

void CustomFinalBlitRenderPass::Setup(const RenderTextureDescriptor& cameraTarget, RenderTargetId source,
                                      RenderUtils::BlitMode blitMode, RenderUtils::OverScanMode overScanMode) {
    m_Source = std::move(source);
    m_TargetDimension = cameraTarget.Dimension;
    BlitMode = blitMode;
    OverScanMode = overScanMode;
}

void CustomFinalBlitRenderPass::Execute(RenderContext& context, RenderingData& data) {
    static const ShaderId blitTexture{"_BlitTex"};
    // Checked before any command is recorded, so a missing material leaves the target untouched.
    if (!m_BlitMaterial) {
        Log::Error(
            "Missing {0}. {1} render pass will not execute. Check for missing reference in the renderer resources.",
            "blit material", "CustomFinalBlitRenderPass");
        return;
    }
    const CameraData& camera = data.Camera;
    const RenderTargetId cameraTarget = camera.TargetTexture;

    CommandBuffer buffer(m_ProfilerTag);
    buffer.SetKeyword(PipelineKeywords::LinearToSrgb, context.Device().Info().RequiresSrgbBlit);
    buffer.SetGlobalTexture(blitTexture, m_Source);
    if (camera.IsSceneView || camera.IsStereo || camera.IsDefaultViewport) {
        // The copy covers the whole target, so its old contents need not be loaded.
        buffer.SetTarget(RenderTargetId::CameraTarget(), LoadAction::DontCare);
        buffer.Blit(m_Source, cameraTarget, camera.IsStereo ? nullptr : m_BlitMaterial);
    } else {
        const auto [scale, offset] = RenderUtils::CalculateBlitScaleOffset(
            camera.TargetDescriptor.Size(), Graphics::DisplaySize(), BlitMode, OverScanMode);
        // The scaled picture may leave part of the target uncovered, so what is already there has
        // to be loaded.
        buffer.SetTarget(cameraTarget, LoadAction::Load);
        buffer.Blit(m_Source, RenderTargetId::Current(), scale, offset);
    }
    context.Execute(buffer);
}

} // namespace Orvo::Velmora
