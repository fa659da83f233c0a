/*
 * Carries one camera's post-processing from Setup to Release: blits and profiling scopes are
 * recorded into one command buffer, which Release runs as a whole. The public blits differ only in
 * where the source and its size come from, and all end in Blit, which fits the source to the
 * destination. Setup must come first, since recording without a command buffer throws.
 */
#include "render/postprocess/PostProcessContext.h"

namespace Orvo::Velmora {
namespace {

std::string_view SamplerName(PostProcessPassType passType) {
    switch (passType) {
    case PostProcessPassType::ColorGrading: return "Color Grading";
    case PostProcessPassType::MotionBlur: return "Motion Blur";
    case PostProcessPassType::Bloom: return "Bloom";
    case PostProcessPassType::FXAA: return "FXAA";
    // Any value without a case of its own, None included, gets the general name.
    default: return "Post Process";
    }
}

} // namespace

const ShaderId PostProcessContext::k_PPScaleOffset{"_PPScaleOffset"};

void PostProcessContext::Setup(Velmora::PostProcessRenderPass& renderPass, Platform::RenderContext& renderContext,
                               const Platform::RenderingData& renderingData, RenderTargetId source,
                               RenderTargetId sourceDepth, RenderTargetId destination, Vec2i finalDestinationSize,
                               const RenderTextureDescriptor& descriptor, RenderUtils::OverScanMode overscanMode,
                               RenderUtils::BlitMode blitMode) {
    m_PostProcessRenderPass = &renderPass;
    m_RenderContext = &renderContext;
    m_RenderingData = renderingData;
    Source = std::move(source);
    SourceDepth = std::move(sourceDepth);
    Destination = std::move(destination);
    FinalDestinationSize = finalDestinationSize;
    Descriptor = descriptor;
    OverscanMode = overscanMode;
    BlitMode = blitMode;
    // Emplacing destroys a buffer that is still held from an earlier Setup without running it.
    m_CommandBuffer.emplace("Post Process");
    IsLastPass = false;
}

void PostProcessContext::Release() {
    if (m_CommandBuffer && m_RenderContext)
        m_RenderContext->Execute(*m_CommandBuffer);
    // Once the buffer is gone, a second Release runs nothing and CommandBuffer throws until the
    // next Setup.
    m_CommandBuffer.reset();
}

Platform::CommandBuffer& PostProcessContext::CommandBuffer() {
    if (!m_CommandBuffer)
        throw std::logic_error("The post-processing context is used outside a frame");
    return *m_CommandBuffer;
}

ProfilingScope PostProcessContext::BeginProfile(PostProcessPassType passType) {
    return ProfilingScope(CommandBuffer(), SamplerName(passType));
}

void PostProcessContext::BlitSourceToDestination(const Asset<Material>& material, int pass) {
    Blit(Source, Descriptor.Size(), material, pass);
}

void PostProcessContext::BlitToDestination(const RenderTargetId& identifier, int width, int height,
                                           const Asset<Material>& material, int pass) {
    Blit(identifier, {width, height}, material, pass);
}

void PostProcessContext::BlitToDestination(const Asset<RenderTexture>& renderTexture, const Asset<Material>& material,
                                           int pass) {
    Blit(renderTexture, renderTexture ? renderTexture->Size() : Vec2i(0), material, pass);
}

void PostProcessContext::Blit(const RenderTargetId& source, Vec2i sourceSize, const Asset<Material>& material,
                              int pass) {
    // With a descriptor of 1280x720 and a final size of 1920x1080, a pass is fitted to 1280x720
    // unless it is flagged as the last, which is fitted to 1920x1080.
    const Vec2i destinationSize = IsLastPass ? FinalDestinationSize : Descriptor.Size();
    const auto [scale, offset] =
        RenderUtils::CalculateBlitScaleOffset(sourceSize, destinationSize, BlitMode, OverscanMode);
    // A plain copy takes the scale and offset as arguments, whereas a material has to carry them
    // as a value for its shader.
    if (!material) {
        CommandBuffer().Blit(source, Destination, scale, offset);
        return;
    }
    material->Values.SetVector(k_PPScaleOffset, {scale, offset});
    CommandBuffer().Blit(source, Destination, material, pass);
}

} // namespace Orvo::Velmora
