/*
 * Decides for a camera which passes draw its picture and which textures they draw to. Setup
 * applies the size from a CameraRenderTargetData, works out the needs, chooses the attachments and
 * then queues the feature, scene, post-processing and final passes, which do their drawing later.
 * The two active attachments carry the choice on to the passes and to FinishRendering, which
 * releases the textures behind them. Overlay cameras create no textures and go on with those of
 * their base camera.
 */
#include "render/pipeline/CustomForwardRenderer.h"

#include "platform/graphics/Lighting.h"
#include "render/pipeline/CameraRenderTargetData.h"
#include "render/pipeline/CustomForwardRendererData.h"
#include "render/postprocess/PostProcessRenderPass.h"

namespace Orvo::Velmora {
namespace {

// In the two active attachments this also marks that no texture of our own is in use, so there is
// nothing to create or release.
const RenderTargetId Backbuffer = RenderTargetId::CameraTarget();

// An unset shader gives a null material instead of a failure here; the final blit pass reports it
// when it runs.
Asset<Material> MaterialOf(const Asset<Shader>& shader) {
    return shader ? MakeAsset<Material>(shader) : nullptr;
}

void ApplyTargetSize(const CameraRenderTargetData& targetData, CameraData& data) {
    // At least one pixel each way, as a height of zero would spoil the division for AspectRatio.
    const Vec2i size = glm::max(targetData.Size(), 1);
    data.PixelWidth = data.TargetDescriptor.Width = size.x;
    data.PixelHeight = data.TargetDescriptor.Height = size.y;
    data.PixelRect.Width = static_cast<float>(size.x);
    data.PixelRect.Height = static_cast<float>(size.y);
    data.AspectRatio = data.PixelRect.Width / data.PixelRect.Height;

    Camera& camera = *data.Camera;
    // A depth-only target has to stay one, so it gets no colour format.
    if (data.TargetDescriptor.Format != TextureFormat::Depth)
        data.TargetDescriptor.Format = targetData.FormatFor(camera);
    // The matrices have to fit the new size, not the camera's own: a 2000 by 1000 target needs an
    // aspect of 2. The camera's own setting comes back right after, so the change does not outlast
    // this function.
    const std::optional<float> ownAspect = std::exchange(camera.FixedAspect, data.AspectRatio);
    data.View = camera.ViewMatrix();
    data.Projection = camera.ProjectionMatrix();
    camera.FixedAspect = ownAspect;
}

} // namespace

// Members are initialised in the order of their declaration, so m_DefaultStencilState has to be
// declared ahead of the two forward passes that take it.
CustomForwardRenderer::CustomForwardRenderer(const CustomForwardRendererData& data)
    : CameraRenderer(data),
      m_BlitMaterial(MaterialOf(data.shaders.blitPS)),
      m_CopyDepthMaterial(MaterialOf(data.shaders.copyDepthPS)),
      m_SamplingMaterial(MaterialOf(data.shaders.samplingPS)),
      m_DefaultStencilState(data.defaultStencilState()),
      m_DepthPrepass(PassEvent::BeforePrepasses, QueueRange::Opaque(), data.opaqueLayerMask()),
      m_RenderOpaqueForwardPass("Render Opaques", PassEvent::BeforeOpaques, DrawOrder::Opaque, QueueRange::Opaque(),
                                data.opaqueLayerMask(), m_DefaultStencilState),
      m_TransparentSettingsPass(PassEvent::BeforeTransparents, data.shadowTransparentReceive()),
      m_RenderTransparentForwardPass("Render Transparents", PassEvent::BeforeTransparents, DrawOrder::Transparent,
                                     QueueRange::Transparent(), data.transparentLayerMask(), m_DefaultStencilState),
      PostProcessRenderPass(std::make_unique<Velmora::PostProcessRenderPass>()),
      OverScanMode(data.OverScanMode),
      BlitMode(data.BlitMode) {
    SupportsCameraStacking = true;
}

CustomForwardRenderer::~CustomForwardRenderer() {
    PostProcessRenderPass->Dispose();
}

void CustomForwardRenderer::Setup(RenderContext& context, RenderingData& data) {
    CameraData& camera = data.Camera;
    // May be null; the camera then keeps its size, and the textures get the default depth bits and
    // bilinear filtering.
    const CameraRenderTargetData* targetData = camera.Camera->GetComponent<CameraRenderTargetData>().Get();
    if (targetData)
        ApplyTargetSize(*targetData, camera);
    if (camera.TargetTexture && camera.TargetTexture->Format() == TextureFormat::Depth) {
        EnqueueOffscreenDepthPasses(data);
        return;
    }

    // Has to follow ApplyTargetSize, which changes the descriptor. A picture of 1018 by 509 for a
    // target of 1920 by 1080 counts as resized.
    const Needs needs = Decide(camera, targetData && camera.TargetDescriptor.Size() != camera.Camera->TargetSize());
    const bool copyDepthLate = !camera.RequiresDepthTexture && (camera.IsSceneView || camera.PostProcessing);
    m_CopyDepthPass.Event = copyDepthLate ? PassEvent::AfterTransparents : PassEvent::AfterOpaques;
    ChooseTargets(context, camera, needs, targetData);

    AddFeaturePasses(data);
    // Asked after the features have added their passes and before ours join them, so that the
    // answer does not count those queued below.
    const bool hasPassesAfterPostProcessing = HasPassAt(PassEvent::AfterRendering);
    EnqueueScenePasses(data, needs);
    if (camera.PostProcessing) {
        PostProcessRenderPass->Setup(camera, m_ActiveCameraColorAttachment, m_ActiveCameraDepthAttachment, OverScanMode,
                                     BlitMode);
        EnqueuePass(PostProcessRenderPass.get());
    }
    // Earlier cameras of a stack stop here, as their picture is still to be drawn over.
    if (camera.IsLastInStack)
        EnqueueFinalPasses(data, hasPassesAfterPostProcessing);
}

// Draws straight to the target, without shadows, prepass, copies or post-processing. Setup returns
// after it, so no final blit follows either.
void CustomForwardRenderer::EnqueueOffscreenDepthPasses(RenderingData& data) {
    ConfigureCameraTarget(Backbuffer, Backbuffer);
    AddFeaturePasses(data);
    EnqueuePass(&m_RenderOpaqueForwardPass);
    EnqueuePass(&m_DrawSkyboxPass);
    EnqueuePass(&m_RenderTransparentForwardPass);
}

// The order of the three answers matters: DepthAttachment builds on DepthPrepass, and
// ColorAttachment on DepthAttachment.
CustomForwardRenderer::Needs CustomForwardRenderer::Decide(const CameraData& camera, bool isResized) const {
    Needs needs;
    // The prepass stands in where depth cannot be copied. With 4 samples a camera that requires a
    // depth texture gets a prepass, and needs no depth attachment on that account.
    needs.DepthPrepass = camera.IsSceneView || camera.IsPreview ||
                         (camera.RequiresDepthTexture && (!CanCopyDepth(camera) || camera.IsStereo));
    // A picture of another size than its destination can only get there through a blit.
    needs.ColorAttachment =
        (RequiresIntermediateColorTexture(camera) || isResized || HasFeatures()) && !camera.IsPreview;
    // A base camera with others stacked on it keeps its depth in a texture, because the overlays
    // go on testing against it.
    needs.DepthAttachment = (camera.RequiresDepthTexture && !needs.DepthPrepass) ||
                            (camera.Kind == CameraKind::Base && !camera.IsLastInStack);
    // A depth texture cannot be paired with the display's colour.
    needs.ColorAttachment |= needs.DepthAttachment && !Graphics::Info().IsVulkan;
    return needs;
}

bool CustomForwardRenderer::CanCopyDepth(const CameraData& camera) {
    return camera.TargetDescriptor.MsaaSamples <= 1 && Graphics::Info().SupportsTarget(TextureFormat::Depth);
}

bool CustomForwardRenderer::RequiresIntermediateColorTexture(const CameraData& camera) {
    if (camera.Kind == CameraKind::Base && !camera.IsLastInStack)
        return true;
    const GraphicsDeviceInfo& device = Graphics::Info();
    const bool needsBlit = camera.PostProcessing || camera.RequiresOpaqueTexture || !camera.IsDefaultViewport ||
                           (camera.TargetDescriptor.MsaaSamples > 1 && !device.ResolvesMsaa);
    // With a target texture of its own, a camera needs no further texture for its render scale,
    // HDR or capture; those count for the display and the scene view.
    if (camera.TargetTexture && !camera.IsSceneView)
        return needsBlit;
    // At a RenderScale of 0.8 the picture is smaller than the display and has to be stretched by a
    // blit. Stereo is exempt from this reason, but not from the others.
    const bool isScaled = !Math::Approximately(camera.RenderScale, 1.0f);
    return needsBlit || camera.IsSceneView || camera.IsHdr || camera.HasCaptureActions ||
           camera.TargetDescriptor.Dimension != TextureDimension::Flat ||
           ((isScaled || device.RequiresBlitToDisplay) && !camera.IsStereo);
}

// An overlay takes up the names of the textures that its base camera created, whatever its own
// needs say, so the base camera has to be set up first.
void CustomForwardRenderer::ChooseTargets(RenderContext& context, const CameraData& camera, const Needs& needs,
                                          const CameraRenderTargetData* targetData) {
    const bool isOverlay = camera.Kind == CameraKind::Overlay;
    m_ActiveCameraColorAttachment = isOverlay || needs.ColorAttachment ? m_CameraColorAttachment : Backbuffer;
    m_ActiveCameraDepthAttachment = isOverlay || needs.DepthAttachment ? m_CameraDepthAttachment : Backbuffer;
    if (!isOverlay && (needs.ColorAttachment || needs.DepthAttachment))
        CreateCameraRenderTarget(context, camera, targetData);
    ConfigureCameraTarget(m_ActiveCameraColorAttachment, m_ActiveCameraDepthAttachment);
}

void CustomForwardRenderer::CreateCameraRenderTarget(RenderContext& context, const CameraData& camera,
                                                     const CameraRenderTargetData* targetData) {
    const int depthBits = targetData ? targetData->DepthBufferBits() : k_DepthStencilBufferBits;
    const bool separateDepth = m_ActiveCameraDepthAttachment != Backbuffer;
    RenderTextureDescriptor descriptor = camera.TargetDescriptor;
    CommandBuffer buffer(k_CreateCameraTextures);
    if (m_ActiveCameraColorAttachment != Backbuffer) {
        // Without a separate depth texture the colour texture carries the depth buffer itself;
        // with one, depth bits here would pay for it twice.
        descriptor.DepthBits = separateDepth ? 0 : depthBits;
        buffer.GetTemporary(m_CameraColorAttachment, descriptor,
                            targetData ? targetData->FilterMode() : FilterMode::Bilinear);
    }
    if (separateDepth) {
        const GraphicsDeviceInfo& device = Graphics::Info();
        // Reuses the colour's descriptor, so that size and sample count agree, as they must for
        // targets bound together.
        descriptor.Format = TextureFormat::Depth;
        descriptor.DepthBits = depthBits;
        descriptor.BindMultisampled =
            descriptor.MsaaSamples > 1 && !device.ResolvesMsaa && device.SamplesMultisampledTextures;
        // Point filtering, since blending two neighbouring depths gives a distance at which
        // nothing stands.
        buffer.GetTemporary(m_CameraDepthAttachment, descriptor, FilterMode::Point);
    }
    context.Execute(buffer);
}

void CustomForwardRenderer::EnqueueScenePasses(const RenderingData& data, const Needs& needs) {
    const CameraData& camera = data.Camera;
    // Setup also tells whether the pass is wanted; on false it stays out of the queue.
    if (m_MainLightShadowCasterPass.Setup(data))
        EnqueuePass(&m_MainLightShadowCasterPass);
    if (m_AdditionalLightsShadowCasterPass.Setup(data))
        EnqueuePass(&m_AdditionalLightsShadowCasterPass);
    if (needs.DepthPrepass) {
        m_DepthPrepass.Setup(camera.TargetDescriptor, m_DepthTexture);
        EnqueuePass(&m_DepthPrepass);
    }
    EnqueuePass(&m_RenderOpaqueForwardPass);

    // May be null, and so may its Sky. An overlay gets no skybox, which would paint over the
    // picture of the cameras beneath it.
    const Environment* environment = data.Culling->Environment;
    if (camera.Camera->Clear == ClearFlags::Skybox && environment && environment->Sky &&
        camera.Kind != CameraKind::Overlay)
        EnqueuePass(&m_DrawSkyboxPass);
    // m_DepthTexture is filled either by the prepass or by this copy, not by both.
    if (needs.DepthAttachment && camera.RequiresDepthTexture && !needs.DepthPrepass) {
        m_CopyDepthPass.Setup(m_ActiveCameraDepthAttachment, m_DepthTexture);
        EnqueuePass(&m_CopyDepthPass);
    }
    if (camera.RequiresOpaqueTexture) {
        m_CopyColorPass.Setup(m_ActiveCameraColorAttachment, m_OpaqueColor, data.Settings->OpaqueDownsampling);
        EnqueuePass(&m_CopyColorPass);
    }

    if (m_TransparentSettingsPass.Setup(data))
        EnqueuePass(&m_TransparentSettingsPass);
    EnqueuePass(&m_RenderTransparentForwardPass);
    EnqueuePass(&m_OnRenderObjectCallbackPass);
}

void CustomForwardRenderer::EnqueueFinalPasses(const RenderingData& data, bool hasPassesAfterPostProcessing) {
    const CameraData& camera = data.Camera;
    if (camera.HasCaptureActions) {
        m_CapturePass.Setup(m_ActiveCameraColorAttachment);
        EnqueuePass(&m_CapturePass);
    }
    // Only this camera's own post-processing can have written its picture out; that of another in the stack has not.
    const bool endsWithFxaa = data.StackPostProcesses && camera.AntialiasingMode == Antialiasing::Fxaa;
    // With post-processing, no FXAA at the end and a feature pass after it, the picture is not out
    // yet and the blit below is queued. Without that feature pass, post-processing has written it
    // and the blit is left out.
    const bool alreadyWritten = camera.PostProcessing && (endsWithFxaa || !hasPassesAfterPostProcessing);
    if (alreadyWritten || m_ActiveCameraColorAttachment == Backbuffer)
        return;
    // After post-processing the finished picture is in a texture of its own; the active attachment
    // would show it without the effects.
    m_FinalBlitPass.Setup(camera.TargetDescriptor,
                          camera.PostProcessing ? m_AfterPostProcessColor : m_ActiveCameraColorAttachment, BlitMode,
                          OverScanMode);
    EnqueuePass(&m_FinalBlitPass);
}

void CustomForwardRenderer::SetupLights(RenderContext& context, RenderingData& data) {
    m_ForwardLights.Setup(context, data);
}

void CustomForwardRenderer::SetupCullingParameters(CullingParameters& parameters, const CameraData& camera) {
    const PipelineSettings& settings = Graphics::Get().Settings();
    // Shadow casters are switched off here when nothing would use them, but never switched on.
    if ((!settings.MainLightShadows && !settings.AdditionalLightShadows) ||
        Math::Approximately(camera.MaxShadowDistance, 0.0f))
        parameters.ShadowCasters = false;
    // One more than the additional lights, to leave room for the main light.
    parameters.MaxVisibleLights = PipelineSettings::MaxVisibleAdditionalLights + 1;
    parameters.ShadowDistance = camera.MaxShadowDistance;
}

// Has to come after the last camera of a stack, as the overlays draw into the same textures. Each
// released attachment goes back to Backbuffer, so a second call releases nothing twice.
void CustomForwardRenderer::FinishRendering(CommandBuffer& buffer) {
    for (RenderTargetId* active : {&m_ActiveCameraColorAttachment, &m_ActiveCameraDepthAttachment})
        if (*active != Backbuffer)
            buffer.ReleaseTemporary(std::exchange(*active, Backbuffer).Name);
}

} // namespace Orvo::Velmora
