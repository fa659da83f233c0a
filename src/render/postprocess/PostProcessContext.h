// What the passes of the post-processing stack share in one camera's frame: the command buffer, the targets that the
// present pass reads and writes, the sizes, and the blits that fit a picture onto its destination.
#pragma once

#include "platform/graphics/CommandBuffer.h"
#include "platform/graphics/pipeline/RenderContext.h"
#include "render/pipeline/RenderUtils.h"
#include "render/postprocess/PostProcessPassType.h"

#include <optional>

namespace Orvo::Velmora {

class PostProcessRenderPass;

class PostProcessContext {
public:
    static const ShaderId k_PPScaleOffset; ///< "_PPScaleOffset": scale xy, offset zw of the material's source.

    /// For the render pass alone. The command buffer lasts until Release.
    void Setup(Velmora::PostProcessRenderPass& renderPass, Platform::RenderContext& renderContext,
               const Platform::RenderingData& renderingData, RenderTargetId source, RenderTargetId sourceDepth,
               RenderTargetId destination, Vec2i finalDestinationSize, const RenderTextureDescriptor& descriptor,
               RenderUtils::OverScanMode overscanMode, RenderUtils::BlitMode blitMode);
    /// Runs the command buffer and lets go of it.
    void Release();
    void SwapTargets() { std::swap(Source, Destination); }

    /// A scope of the pass's name around the commands recorded while it lives.
    ProfilingScope BeginProfile(PostProcessPassType passType);

    /// Source is taken to be of the descriptor's size.
    void BlitSourceToDestination(const Asset<Material>& material, int pass = AllPasses);
    void BlitToDestination(const RenderTargetId& identifier, int width, int height, const Asset<Material>& material,
                           int pass = AllPasses);
    void BlitToDestination(const Asset<RenderTexture>& renderTexture, const Asset<Material>& material,
                           int pass = AllPasses);

    Platform::CommandBuffer& CommandBuffer();
    const Platform::RenderingData& RenderingData() const { return m_RenderingData; }
    Platform::RenderContext& RenderContext() const { return *m_RenderContext; }
    Velmora::PostProcessRenderPass& PostProcessRenderPass() const { return *m_PostProcessRenderPass; }

    RenderTargetId Source;
    RenderTargetId SourceDepth;
    RenderTargetId Destination;
    Vec2i FinalDestinationSize{0};
    RenderTextureDescriptor Descriptor;
    RenderUtils::BlitMode BlitMode = RenderUtils::BlitMode::Stretch;
    RenderUtils::OverScanMode OverscanMode = RenderUtils::OverScanMode::None;
    bool IsLastPass = false;

private:
    /// Into Destination, which is of the final size while the last pass runs and of the descriptor's otherwise.
    void Blit(const RenderTargetId& source, Vec2i sourceSize, const Asset<Material>& material, int pass);

    std::optional<Platform::CommandBuffer> m_CommandBuffer;
    Platform::RenderingData m_RenderingData;
    Platform::RenderContext* m_RenderContext = nullptr;
    Velmora::PostProcessRenderPass* m_PostProcessRenderPass = nullptr;
};

} // namespace Orvo::Velmora
