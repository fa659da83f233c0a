/*
 * Configures the blur and mask materials whenever settings are applied, and picks the routine that
 * Execute then calls each frame. The camera-motion routine draws the masked layers, publishes the
 * matrix from this frame's clip space to the last one's as a global, and records the blit; the
 * motion-vectors routine records the blit alone. The mask's commands go through a local buffer and
 * direct draws that run at once, while the blit waits in the context's buffer, so the mask is
 * ready when the blit runs.
 */
#include "render/postprocess/MotionBlurPostProcessPass.h"

#include "render/pipeline/RenderUtils.h"
#include "render/postprocess/MotionBlurSettings.h"
#include "render/postprocess/PostProcessContext.h"

namespace Orvo::Velmora {

REFLECT_ENUM(MotionBlurPostProcessPass::SampleMode, Ultra, VeryHigh, High, Medium, Low, VeryLow);
REFLECT_ENUM(MotionBlurPostProcessPass::BlurMode, CameraMotion, MotionVectors);

namespace {

const ShaderId CameraMotionKeyword{"ENABLE_CAMERAMOTION"};
const ShaderId NoGhostingKeyword{"NO_GHOSTING"};
const ShaderId DitherKeyword{"ENABLE_DITHER"};
const ShaderId AlphaMotionMaskKeyword{"ALPHA_MOTION_MASK"};
const ShaderId DepthScaleKeyword{"DEPTH_SCALE"};
const ShaderId DebugDepthScaleKeyword{"_DEBUG_DEPTH_SCALE"};

const ShaderId BlurMaskId{"_BlurMask"};
const ShaderId CurrentToPreviousId{"_CurrentToPreviousViewProjectionMatrix"};
const ShaderId DepthScaleId{"_DepthScale"};
const ShaderId MaxPixelVelocityId{"_MaxPixelVelocity"};
const ShaderId DitherDataId{"_DitherData"};
const ShaderId MotionVectorsId{"_MotionVectors"};

} // namespace

const std::array<ShaderId, 6> MotionBlurPostProcessPass::SampleModeKeywords{
    ShaderId("_SAMPLECOUNT_ULTRA"),  ShaderId("_SAMPLECOUNT_VERY_HIGH"), ShaderId("_SAMPLECOUNT_HIGH"),
    ShaderId("_SAMPLECOUNT_MEDIUM"), ShaderId("_SAMPLECOUNT_LOW"),       ShaderId("_SAMPLECOUNT_VERY_LOW")};

MotionBlurPostProcessPass::MotionBlurPostProcessPass()
    : ShaderTagIdList{ShaderId("UniversalForward"), ShaderId("LightweightForward"), ShaderId("SRPDefaultUnlit")} {
    FilteringSettings.Queues = {0, Queues::Last};
    FilteringSettings.Layers = LayerMask::All();
    FilteringSettings.Order = DrawOrder::Unsorted;
}

void MotionBlurPostProcessPass::OnApplySettings() {
    if (!Settings)
        return;
    const MotionBlurSettings& settings = *Settings;
    if (!MotionBlurMaterial) {
        MotionBlurMaterial = MakeAsset<Material>(settings.Shader);
        MotionBlurMaterial->SetAssetName("Motion Blur");
    }
    Material& blur = *MotionBlurMaterial;
    // The sample keywords are only ever enabled below, so without this one from an earlier mode
    // would stay on beside the new one.
    RenderUtils::DisableAllKeywords(blur);

    const bool cameraMotion = settings.Mode.Value() == BlurMode::CameraMotion;
    blur.Keywords.Set(CameraMotionKeyword, cameraMotion);
    blur.Keywords.Set(NoGhostingKeyword, cameraMotion && settings.NoGhosting.Value());
    const auto sampleMode = static_cast<size_t>(settings.SampleMode.Value());
    // Medium is 3 and so enables _SAMPLECOUNT_MEDIUM. A value outside the table enables no sample
    // keyword; a negative one is caught too, as the cast to size_t makes it huge.
    if (sampleMode < SampleModeKeywords.size())
        blur.Keywords.Enable(SampleModeKeywords[sampleMode]);
    blur.Keywords.Set(DitherKeyword, settings.Dither.Value());
    blur.Keywords.Set(AlphaMotionMaskKeyword, settings.AlphaMotionMask.Value());
    blur.Keywords.Set(DepthScaleKeyword, settings.DepthScale.Value());
    blur.Keywords.Set(DebugDepthScaleKeyword, settings.DebugDepthScale.Value());

    if (settings.DepthScale.Value())
        blur.Values.SetFloat(DepthScaleId, settings.DepthScaleAmount.Value());
    blur.Values.SetFloat(MaxPixelVelocityId, settings.MaxPixelVelocity.Value());
    if (settings.Dither.Value())
        blur.Values.SetVector(DitherDataId, {settings.DitherStrength.Value(), settings.DitherOffset.Value(), 0, 0});

    if (!MaskMaterial) {
        MaskMaterial = MakeAsset<Material>(settings.MaskShader);
        MaskMaterial->SetAssetName("Motion Blur Mask");
    }
    // The mode is bound here and not looked up in Execute, so a change of mode takes effect only
    // when the settings are applied again.
    ExecuteBlur = cameraMotion ? &MotionBlurPostProcessPass::ExecuteCameraMotion
                               : &MotionBlurPostProcessPass::ExecuteMotionVectors;
}

void MotionBlurPostProcessPass::Execute(PostProcessContext& context) {
    const ProfilingScope scope = context.BeginProfile(GetPassType());
    if (ExecuteBlur)
        (this->*ExecuteBlur)(context);
}

void MotionBlurPostProcessPass::ExecuteMotionVectors(PostProcessContext& context) {
    context.BlitSourceToDestination(MotionBlurMaterial, AllPasses);
}

void MotionBlurPostProcessPass::ExecuteCameraMotion(PostProcessContext& context) {
    const CameraData& camera = context.RenderingData().Camera;
    const Mat4 viewProjection = camera.Projection * camera.View;
    // Read from right to left: the inverse takes a clip-space point of this frame back to the
    // world, and the previous matrix projects it as the last frame did. For a camera that has not
    // moved the two cancel out to the identity, apart from rounding.
    const Mat4 currentToPrevious = PreviousViewProjection * glm::inverse(viewProjection);
    // Stored only after the product above has used the old value; the other way round, every frame
    // would look motionless.
    PreviousViewProjection = viewProjection;

    // Run at once, ahead of the context's own commands, which the whole stack records before they run.
    CommandBuffer buffer(MotionBlurPassTag);
    RenderContext& renderContext = context.RenderContext();
    const bool inAlpha = Settings->AlphaMotionMask.Value();
    if (inAlpha) {
        buffer.SetTarget(context.Source, context.SourceDepth);
        // The full-screen mesh is drawn with identity matrices, so the camera's have to be set
        // again before DrawMask draws objects of the scene.
        buffer.SetViewProjection(Mat4(1.0f), Mat4(1.0f));
        buffer.SetViewport(camera.PixelRect);
        buffer.DrawMesh(Mesh::FullScreen(), Mat4(1.0f), MaskMaterial, 0, static_cast<int>(BlurMaskPass::ClearAlpha));
        buffer.SetViewProjection(camera.View, camera.Projection);
        // The clear and the target must reach the render context before DrawMask, which draws
        // straight through that context and not into this buffer.
        renderContext.Execute(buffer);
        DrawMask(context, BlurMaskPass::AlphaBlend);
        buffer.SetGlobalMatrix(CurrentToPreviousId, currentToPrevious);
    } else {
        RenderTextureDescriptor mask{context.Descriptor.Width, context.Descriptor.Height, TextureFormat::R8};
        buffer.GetTemporary(MotionVectorsId, mask, FilterMode::Bilinear);
        buffer.SetTarget(MotionVectorsId);
        // Cleared while the mask is bound on its own, so that the source's depth stays out of the
        // clear; the depth is attached afterwards for the masked draws.
        buffer.ClearTarget(Color::White, false);
        buffer.SetTarget(MotionVectorsId, context.SourceDepth);
        renderContext.Execute(buffer);
        DrawMask(context, BlurMaskPass::Default);
        // The temporary is allocated under the name _MotionVectors and published to shaders as
        // _BlurMask as well.
        buffer.SetGlobalTexture(BlurMaskId, MotionVectorsId);
        buffer.SetGlobalMatrix(CurrentToPreviousId, currentToPrevious);
    }
    renderContext.Execute(buffer);

    context.BlitSourceToDestination(MotionBlurMaterial, AllPasses);
    // The blit reads the mask when the context's commands run, after these.
    if (!inAlpha)
        context.CommandBuffer().ReleaseTemporary(MotionVectorsId);
}

// Draws into whichever target was last set on the render context, so the caller must have executed
// its target commands first. Without culling results nothing is drawn and the mask stays as it was
// cleared.
void MotionBlurPostProcessPass::DrawMask(PostProcessContext& context, BlurMaskPass pass) {
    const CullingResults* culling = context.RenderingData().Culling;
    if (!culling)
        return;
    // A copy, so that the mask's layers, material and stencil do not leak into the shared
    // FilteringSettings.
    DrawSettings settings = FilteringSettings;
    settings.Layers = Settings->MaskLayer;
    settings.OverrideMaterial = MaskMaterial.Get();
    settings.OverridePass = static_cast<int>(pass);
    settings.Stencil = RenderStateBlock;
    for (const ShaderId& tag : ShaderTagIdList) {
        settings.Pass = tag;
        context.RenderContext().DrawRenderers(*culling, settings);
    }
}

} // namespace Orvo::Velmora
