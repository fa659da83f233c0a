// The renderer's post-processing stage. It takes a camera's picture to its final destination, at the final size.
#pragma once

#include "platform/graphics/pipeline/RenderPass.h"
#include "render/pipeline/RenderUtils.h"

namespace Orvo::Velmora {

class PostProcessRenderPass : public RenderPass {
public:
    PostProcessRenderPass() : RenderPass("Post Processing", PassEvent::BeforePostProcessing) {}

    void Setup(const CameraData& camera, RenderTargetId source, RenderTargetId sourceDepth,
               RenderUtils::OverScanMode overScanMode, RenderUtils::BlitMode blitMode);
    void Execute(RenderContext& context, RenderingData& data) override;

    RenderTargetId Source;
    RenderTargetId Destination;
    RenderTargetId SourceDepth;
    Vec2i FinalDestinationSize;
    RenderUtils::OverScanMode OverScanMode = RenderUtils::OverScanMode::None;
    RenderUtils::BlitMode BlitMode = RenderUtils::BlitMode::Stretch;
};

} // namespace Orvo::Velmora
