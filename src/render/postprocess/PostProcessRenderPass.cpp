#include "render/postprocess/PostProcessRenderPass.h"

namespace Orvo::Velmora {

void PostProcessRenderPass::Setup(const CameraData& camera, RenderTargetId source, RenderTargetId sourceDepth,
                                  RenderUtils::OverScanMode overScanMode, RenderUtils::BlitMode blitMode) {
    Source = std::move(source);
    SourceDepth = std::move(sourceDepth);
    Destination = camera.TargetTexture;
    FinalDestinationSize = camera.TargetTexture ? camera.TargetTexture->Size() : Graphics::DisplaySize();
    OverScanMode = overScanMode;
    BlitMode = blitMode;
}

void PostProcessRenderPass::Execute(RenderContext& context, RenderingData& data) {
    const auto [scale, offset] = RenderUtils::CalculateBlitScaleOffset(data.Camera.TargetDescriptor.Size(),
                                                                       FinalDestinationSize, BlitMode, OverScanMode);
    CommandBuffer buffer("Post Process");
    buffer.Blit(Source, Destination, scale, offset);
    context.Execute(buffer);
}

} // namespace Orvo::Velmora
