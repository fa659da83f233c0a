// The renderer of every camera of the game: the standard forward path, at the size that the camera's
// CameraRenderTargetData asks for, followed by the game's own post-processing and final blit.
#pragma once

#include "platform/graphics/pipeline/CameraRenderer.h"
#include "platform/graphics/pipeline/StandardPasses.h"
#include "render/pipeline/CustomFinalBlitRenderPass.h"

namespace Orvo::Velmora {

// Names alone are enough here, as this header uses these types only through pointers, references
// and a unique_ptr.
class CameraRenderTargetData;
class CustomForwardRendererData;
class PostProcessRenderPass;

// One instance draws the cameras in turn, so its members carry over from one camera to the next.
// What a single camera needs travels instead as a Needs value, which Decide returns and
// ChooseTargets and EnqueueScenePasses take by const reference.
class CustomForwardRenderer final : public CameraRenderer {
public:
    static constexpr int k_DepthStencilBufferBits = 32;
    static constexpr std::string_view k_CreateCameraTextures = "Create Camera Texture";

    explicit CustomForwardRenderer(const CustomForwardRendererData& data);
    // Must be defined where PostProcessRenderPass is a complete type, because the unique_ptr below
    // deletes one. A default written here would fail to compile in files that see only the forward
    // declaration.
    ~CustomForwardRenderer() override;

    void Setup(RenderContext& context, RenderingData& data) override;
    void SetupLights(RenderContext& context, RenderingData& data) override;
    void SetupCullingParameters(CullingParameters& parameters, const CameraData& camera) override;
    void FinishRendering(CommandBuffer& buffer) override;

    // The return type is qualified because the member of the same name hides the type inside this
    // class. The pointer is dereferenced without a test, so the pass must exist by then, and the
    // reference lasts no longer than the renderer.
    Velmora::PostProcessRenderPass& PostProcessing() const { return *PostProcessRenderPass; }

private:
    /// What one camera needs in this frame.
    struct Needs {
        bool DepthPrepass = false;
        bool ColorAttachment = false;
        bool DepthAttachment = false;
    };

    static bool CanCopyDepth(const CameraData& camera);
    static bool RequiresIntermediateColorTexture(const CameraData& camera);
    Needs Decide(const CameraData& camera, bool isResized) const;
    void ChooseTargets(RenderContext& context, const CameraData& camera, const Needs& needs,
                       const CameraRenderTargetData* targetData);
    void CreateCameraRenderTarget(RenderContext& context, const CameraData& camera,
                                  const CameraRenderTargetData* targetData);
    void EnqueueOffscreenDepthPasses(RenderingData& data);
    void EnqueueScenePasses(const RenderingData& data, const Needs& needs);
    void EnqueueFinalPasses(const RenderingData& data, bool hasPassesAfterPostProcessing);

    // These materials must stay declared above the passes. Members are initialised in order of
    // declaration, and m_CopyDepthPass, m_CopyColorPass and m_FinalBlitPass take a material in
    // their initialisers.
    Asset<Material> m_BlitMaterial;
    Asset<Material> m_CopyDepthMaterial;
    Asset<Material> m_SamplingMaterial;
    StencilState m_DefaultStencilState;

    DepthOnlyPass m_DepthPrepass;
    // Both shadow casters carry the same event, so the event alone does not put one before the
    // other.
    MainLightShadowCasterPass m_MainLightShadowCasterPass{PassEvent::BeforeShadows};
    AdditionalLightsShadowCasterPass m_AdditionalLightsShadowCasterPass{PassEvent::BeforeShadows};
    DrawObjectsPass m_RenderOpaqueForwardPass;
    DrawSkyboxPass m_DrawSkyboxPass{PassEvent::BeforeSkybox};
    // Placed after the skybox and, like the colour copy, ahead of the transparent objects, so the
    // copies hold the opaque scene and the sky.
    CopyDepthPass m_CopyDepthPass{PassEvent::AfterSkybox, m_CopyDepthMaterial};
    CopyColorPass m_CopyColorPass{PassEvent::BeforeTransparents, m_SamplingMaterial};
    TransparentSettingsPass m_TransparentSettingsPass;
    DrawObjectsPass m_RenderTransparentForwardPass;
    RenderObjectCallbackPass m_OnRenderObjectCallbackPass{PassEvent::BeforePostProcessing};
    std::unique_ptr<Velmora::PostProcessRenderPass> PostProcessRenderPass;
    // One step later than m_CapturePass, so the capture comes before the final blit when passes
    // run in order of event.
    CustomFinalBlitRenderPass m_FinalBlitPass{PassEvent::AfterRendering + 1, m_BlitMaterial};
    CapturePass m_CapturePass{PassEvent::AfterRendering};

    // What the present camera draws into; between cameras, the camera's own target.
    RenderTargetId m_ActiveCameraColorAttachment = RenderTargetId::CameraTarget();
    RenderTargetId m_ActiveCameraDepthAttachment = RenderTargetId::CameraTarget();
    const ShaderId m_CameraColorAttachment{"_CameraColorTexture"};
    // A different id from m_DepthTexture, so the depth being drawn into and the depth offered to
    // shaders can be separate textures in one frame.
    const ShaderId m_CameraDepthAttachment{"_CameraDepthAttachment"};
    const ShaderId m_DepthTexture{"_CameraDepthTexture"};
    const ShaderId m_OpaqueColor{"_CameraOpaqueTexture"};
    /// A feature that adds passes after post-processing must take and fill it.
    const ShaderId m_AfterPostProcessColor{"_AfterPostProcessTexture"};

    ForwardLights m_ForwardLights;
    RenderUtils::OverScanMode OverScanMode;
    RenderUtils::BlitMode BlitMode;
};

} // namespace Orvo::Velmora
