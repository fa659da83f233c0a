// The last pass of a camera: copies its picture to the display, or to its target texture.
#pragma once

#include "platform/graphics/pipeline/RenderPass.h"
#include "render/pipeline/RenderUtils.h"

namespace Orvo::Velmora {

// The event and the material are fixed for the life of the pass, while Setup gives the source and
// the fit for the camera at hand.
class CustomFinalBlitRenderPass final : public RenderPass {
public:
    static constexpr std::string_view m_ProfilerTag = "Final Blit Pass";

    // The material may be null; Execute then logs an error and copies nothing.
    CustomFinalBlitRenderPass(int event, Asset<Material> blitMaterial)
        : RenderPass("Final Blit", event), m_BlitMaterial(std::move(blitMaterial)) {}

    void Setup(const RenderTextureDescriptor& cameraTarget, RenderTargetId source, RenderUtils::BlitMode blitMode,
               RenderUtils::OverScanMode overScanMode);
    void Execute(RenderContext& context, RenderingData& data) override;

private:
    RenderTargetId m_Source;
    Asset<Material> m_BlitMaterial;
    TextureDimension m_TargetDimension = TextureDimension::Flat;
    // This and OverScanMode matter just for a viewport other than the default; otherwise the copy
    // fills the target.
    RenderUtils::BlitMode BlitMode = RenderUtils::BlitMode::Stretch;
    RenderUtils::OverScanMode OverScanMode = RenderUtils::OverScanMode::None;
};

} // namespace Orvo::Velmora
