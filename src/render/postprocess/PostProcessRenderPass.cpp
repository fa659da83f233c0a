/*
 * Setup comes first: it stores the targets, hands each pass its settings and marks which passes
 * are active. Execute then builds the context from those stored values, and Render records the
 * work. The passes meet only in that context: each is run against its current source and
 * destination, and SwapTargets between two of them turns one's output into the next one's input.
 * After Dispose the stage has no passes, so Setup must not be called on it again.
 */
#include "render/postprocess/PostProcessRenderPass.h"

#include "render/postprocess/BloomPostProcessPass.h"
#include "render/postprocess/BloomSettings.h"
#include "render/postprocess/ColorGradingPostProcessPass.h"
#include "render/postprocess/ColorGradingSettings.h"
#include "render/postprocess/FXAAPostProcessPass.h"
#include "render/postprocess/FXAASettings.h"
#include "render/postprocess/MotionBlurPostProcessPass.h"
#include "render/postprocess/MotionBlurSettings.h"
#include "render/postprocess/PostProcessCameraData.h"

namespace Orvo::Velmora {

const ShaderId PostProcessRenderPass::k_PingPongDestination{"_PingPongDestination"};
const ShaderId PostProcessRenderPass::k_CounterBlit{"_CounterBlit"};

PostProcessRenderPass::PostProcessRenderPass()
    : RenderPass("Post Processing", PassEvent::BeforePostProcessing),
      BloomPass(std::make_shared<BloomPostProcessPass>()),
      ColorGradingPass(std::make_shared<ColorGradingPostProcessPass>()),
      MotionBlurPass(std::make_shared<MotionBlurPostProcessPass>()),
      FXAAPass(std::make_shared<FXAAPostProcessPass>()) {
    // The typed members and this list own the same four objects together. Settings go in through
    // the members; activation, execution and disposal go through the list.
    Passes = {MotionBlurPass, BloomPass, ColorGradingPass, FXAAPass};
    // Render refills ActivePasses with at most this many entries, so one reservation spares it
    // later allocations.
    ActivePasses.reserve(Passes.size());
}

PostProcessRenderPass::~PostProcessRenderPass() = default;

void PostProcessRenderPass::Setup(const CameraData& camera, RenderTargetId source, RenderTargetId sourceDepth,
                                  RenderUtils::OverScanMode overScanMode, RenderUtils::BlitMode blitMode) {
    Source = std::move(source);
    SourceDepth = std::move(sourceDepth);
    Destination = camera.TargetTexture;
    FinalDestinationSize = camera.TargetTexture ? camera.TargetTexture->Size() : Graphics::DisplaySize();

    // A camera without the settings component keeps None, which leaves every effect inactive, and
    // Render then merely copies the picture.
    PostProcessPassType enabled = PostProcessPassType::None;
    if (PostProcessCameraData* data = camera.Camera->GetComponent<PostProcessCameraData>().Get()) {
        OverScanMode = overScanMode;
        BlitMode = blitMode;
        // Called once and kept, so that all four passes get the same answer; a second call could
        // find the flag already cleared.
        const bool forced = data->GetAndClearDirty();
        BloomPass->SetSettings(data->BloomSettings(), forced);
        ColorGradingPass->SetSettings(data->ColorGradingSettings(), forced);
        MotionBlurPass->SetSettings(data->MotionBlurSettings(), forced);
        FXAAPass->SetSettings(data->FXAASettings(), forced);
        enabled = data->EnabledPasses;
    } else {
        if (!camera.IsSceneView && !camera.IsPreview)
            Log::Warning("PostProcessRenderPass::Setup, unable to get post process settings for camera {0}",
                         camera.Camera->ObjectName());
        OverScanMode = RenderUtils::OverScanMode::None;
        BlitMode = RenderUtils::BlitMode::Stretch;
    }
    // With ColorGrading and Bloom enabled the set is 1 | 4 = 5: 5 & 4 is 4, so bloom runs, while 5
    // & 2 is 0 and motion blur does not. All is -1, which has every bit set.
    for (const std::shared_ptr<IPostProcessPass>& pass : Passes)
        pass->SetActive(HasAll(enabled, pass->GetPassType()));
}

void PostProcessRenderPass::Execute(RenderContext& renderContext, RenderingData& renderingData) {
    Context.Setup(*this, renderContext, renderingData, Source, SourceDepth, Destination, FinalDestinationSize,
                  renderingData.Camera.TargetDescriptor, OverScanMode, BlitMode);
    // Whatever a pass throws, the commands recorded so far still run and the buffer goes back.
    struct Releaser {
        PostProcessContext& Context;
        // Runs on a normal return as well as on a throw, but only once Context.Setup has returned.
        ~Releaser() { Context.Release(); }
    } releaser{Context};
    Render();
}

RenderTextureDescriptor PostProcessRenderPass::TemporaryDescriptor() const {
    // Takes over the size and the format alone; whatever else the camera's descriptor holds does
    // not reach the temporaries.
    return {Context.Descriptor.Width, Context.Descriptor.Height, Context.Descriptor.Format};
}

void PostProcessRenderPass::Render() {
    ActivePasses.clear();
    // An enabled effect whose settings asset is missing is left out here, so it can neither run
    // nor count as the last pass.
    for (const std::shared_ptr<IPostProcessPass>& pass : Passes)
        if (pass->IsActive() && pass->GetSettings())
            ActivePasses.push_back(pass.get());

    CommandBuffer& buffer = Context.CommandBuffer();
    if (ActivePasses.empty()) {
        Context.IsLastPass = true;
        Context.BlitSourceToDestination(nullptr);
        return;
    }

    // Kept now, because the loop puts the ping-pong target in its place.
    const RenderTargetId finalDestination = Context.Destination;
    bool pingPongTaken = false;
    // Runs all but the last pass. With two, the first writes the ping-pong target and the last
    // reads it. With three, the second writes back into the camera's source. With one, the body
    // never runs and no ping-pong target is taken.
    for (size_t i = 0; i + 1 < ActivePasses.size(); ++i) {
        if (!std::exchange(pingPongTaken, true)) {
            buffer.GetTemporary(k_PingPongDestination, TemporaryDescriptor(), FilterMode::Bilinear);
            Context.Destination = k_PingPongDestination;
        }
        ActivePasses[i]->Execute(Context);
        Context.SwapTargets();
    }

    Context.IsLastPass = true;
    IPostProcessPass& last = *ActivePasses.back();
    // True when the camera already draws into its final target and an even number of swaps came
    // before, as with one pass or three. A pass cannot sample the target it is writing, so it
    // reads a copy instead.
    if (Context.Source == finalDestination) {
        buffer.GetTemporary(k_CounterBlit, TemporaryDescriptor(), FilterMode::Bilinear);
        buffer.Blit(Context.Source, k_CounterBlit);
        Context.Source = k_CounterBlit;
        Context.Destination = finalDestination;
        last.Execute(Context);
        buffer.ReleaseTemporary(k_CounterBlit);
    } else {
        Context.Destination = finalDestination;
        last.Execute(Context);
    }
    if (pingPongTaken)
        buffer.ReleaseTemporary(k_PingPongDestination);
}

void PostProcessRenderPass::Dispose() {
    for (const std::shared_ptr<IPostProcessPass>& pass : Passes)
        pass->Dispose();
    // ActivePasses holds raw pointers into these objects, so it is emptied along with their
    // owners.
    BloomPass = nullptr;
    ColorGradingPass = nullptr;
    MotionBlurPass = nullptr;
    FXAAPass = nullptr;
    Passes.clear();
    ActivePasses.clear();
}

} // namespace Orvo::Velmora
