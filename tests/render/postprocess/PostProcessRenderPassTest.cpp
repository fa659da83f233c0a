/*
 * Checks how the post-process pass strings its effects together: what each one reads and writes,
 * how the picture is fitted onto the final target, when an effect applies its settings again, and
 * that a steady frame allocates nothing. The fixture gives most effects a plain blit shader, since
 * the tests look at order and targets and not at the picture. A test spawns a camera with
 * AddCamera, records a frame, and compares the short text that Chain makes of its draws.
 * RenderPass finds the live pass through the camera that AddCamera made last, so AddCamera has to
 * come first.
 */
#include "platform/graphics/pipeline/RenderPipeline.h"
#include "render/pipeline/CustomForwardRenderer.h"
#include "render/pipeline/Fixtures.h"
#include "render/postprocess/BloomPostProcessPass.h"
#include "render/postprocess/BloomSettings.h"
#include "render/postprocess/FXAAPostProcessPass.h"
#include "render/postprocess/FXAASettings.h"
#include "render/postprocess/PostProcessCameraData.h"

namespace Orvo::Velmora {
namespace {

using Names = std::vector<std::string>;

class PostProcessStack : public RecordedFrameTest {
protected:
    PostProcessStack() {
        Spawn("{Light: {}, Environment: {Sky: materials/sky}}");
        // Any shader will do for the order and the targets; one pass stands for all.
        WriteFile("blur.yaml", "{class: MotionBlurSettings, Shader: shaders/blit.shader}");
        WriteFile("bloom.yaml", "{class: BloomSettings, Shader: shaders/blit.shader, Iterations: 3}");
        WriteFile("grading.yaml", "{class: ColorGradingSettings}");
        WriteFile("fxaa.yaml", "{class: FXAASettings, Shader: shaders/blit.shader}");
        WriteFile("all.yaml", "{MotionBlurSettings: blur, BloomSettings: bloom, ColorGradingSettings: grading, "
                              "FXAASettings: fxaa}");
    }

    Ref<PostProcessCameraData> AddCamera(std::string_view enabled, std::string_view extra = "") {
        // The enabled passes are spliced in as a value, such as None, All or [Bloom, FXAA]. The
        // extra text lands behind a finished component, so it must bring its own leading comma.
        const auto data = Spawn<PostProcessCameraData>(
            fmt::format("{{Camera: {{PostProcessing: true}}, PostProcessCameraData: {{EnabledPasses: {}, "
                        "Settings: {{MotionBlurSettings: blur, BloomSettings: bloom, ColorGradingSettings: grading, "
                        "FXAASettings: fxaa}}}}{}}}",
                        enabled, extra));
        m_camera = data->GetComponent<Camera>();
        return data;
    }

    PostProcessRenderPass& RenderPass() const {
        // The cast is to a reference, so a renderer of another type throws std::bad_cast here
        // instead of giving a null pointer to trip over later.
        return dynamic_cast<CustomForwardRenderer&>(Graphics::Get().Pipeline().RendererFor(*m_camera)).PostProcessing();
    }

    static bool IsPostProcessing(const RecordingDevice::RecordedDraw& draw) {
        // An effect whose scope is not listed here is invisible to Chain and LastPostProcessDraw,
        // so a new effect needs its name added.
        static const std::set<std::string> scopes{"Post Process", "Motion Blur", "Bloom", "Color Grading", "FXAA"};
        return scopes.contains(draw.Scope);
    }

    /// Each effect as "scope: what its first draw reads > what its last draw writes".
    static Names Chain(const RecordingDevice::Frame& frame) {
        Names chain;
        // Both describe the run of draws being folded, and stay as they are while draws of the
        // same scope follow one another.
        std::string scope, source;
        for (size_t i = 0; i < frame.Draws.size(); ++i) {
            const RecordingDevice::RecordedDraw& draw = frame.Draws[i];
            // The colour grading's table is baked within its scope, from nothing.
            if (!IsPostProcessing(draw) || draw.Target == "Colour Grading Table")
                continue;
            // A change of scope starts an effect, and just its first draw supplies the source.
            // Bloom draws A > t1, t1 > t2 and t2 > B become "Bloom: A > B".
            if (draw.Scope != scope)
                std::tie(scope, source) = std::pair(draw.Scope, draw.Source);
            // Looks at the next draw of the whole frame, filtered or not, so an effect also ends
            // before a draw that is no post-processing. The size is compared first, to keep the
            // index in range on the last draw.
            const bool ends = i + 1 == frame.Draws.size() || frame.Draws[i + 1].Scope != scope;
            if (ends)
                chain.push_back(fmt::format("{}: {} > {}", scope, source, draw.Target));
        }
        return chain;
    }

    static const RecordingDevice::RecordedDraw& LastPostProcessDraw(const RecordingDevice::Frame& frame) {
        // The frame must hold at least one such draw, as the iterator is dereferenced as found.
        // The result refers into the frame's own draws and is good for as long as they are.
        return *std::ranges::find_if(frame.Draws | std::views::reverse, &PostProcessStack::IsPostProcessing);
    }

private:
    Ref<Camera> m_camera;
};

TEST_F(PostProcessStack, ChainsTheEnabledPassesInTheirOrderToTheDisplay) {
    // Two textures take turns: an effect reads what the one before it wrote, and the last writes
    // to the display. With three effects the picture is back in _CameraColorTexture when FXAA
    // reads it, with four in _PingPongDestination. With none a plain copy still has to bring it to
    // the display.
    const struct {
        const char* Enabled;
        Names Chain;
    } cases[] = {
        {"None", {"Post Process: _CameraColorTexture > display"}},
        {"[FXAA]", {"FXAA: _CameraColorTexture > display"}},
        {"[Bloom, FXAA]",
         {"Bloom: _CameraColorTexture > _PingPongDestination", "FXAA: _PingPongDestination > display"}},
        {"[Bloom, ColorGrading, FXAA]",
         {"Bloom: _CameraColorTexture > _PingPongDestination",
          "Color Grading: _PingPongDestination > _CameraColorTexture", "FXAA: _CameraColorTexture > display"}},
        {"All",
         {"Motion Blur: _CameraColorTexture > _PingPongDestination",
          "Bloom: _PingPongDestination > _CameraColorTexture",
          "Color Grading: _CameraColorTexture > _PingPongDestination", "FXAA: _PingPongDestination > display"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Enabled);
        const Ref<PostProcessCameraData> data = AddCamera(row.Enabled);
        EXPECT_EQ(Chain(Record()), row.Chain);
        // The camera goes before the next row spawns its own, so that a recorded chain belongs to
        // a single camera.
        data->Owner().DestroyNow();
    }
    // These frames run without any camera of the table, so nothing is borrowed on its behalf, and
    // the pool must have emptied by the end.
    RunFrames(20);
    EXPECT_EQ(Graphics::Get().Context().Pool().Count(), 0) << "every temporary went back";
}

TEST_F(PostProcessStack, APassWithoutItsAssetIsLeftOut) {
    const Ref<PostProcessCameraData> data = AddCamera("[Bloom, FXAA]");
    // FXAA stays enabled and loses just its asset. Bloom thereby becomes the last effect and must
    // write to the display, not to _PingPongDestination as it does with FXAA behind it.
    data->SetFXAASettings(nullptr);
    EXPECT_EQ(Chain(Record()), Names{"Bloom: _CameraColorTexture > display"});
    EXPECT_FALSE(RenderPass().FXAAPass->GetSettings());
    EXPECT_TRUE(RenderPass().FXAAPass->IsActive()) << "its flag is set";
}

TEST_F(PostProcessStack, TheLastPassFitsThePictureOntoTheFinalDestination) {
    // The target is wider than the display, so that KeepHeight crops it about its centre.
    const Ref<PostProcessCameraData> data = AddCamera("[FXAA]", ", CameraRenderTargetData: {}");
    // The target's aspect is 2119 / 978, about 2.17, and the display's is about 1.78. Keeping the
    // height therefore shows about 0.82 of the width.
    const auto [scale, offset] = RenderUtils::CalculateBlitScaleOffset(
        {2119, 978}, {1920, 1080}, RenderUtils::BlitMode::KeepHeight, RenderUtils::OverScanMode::Center);
    // Makes sure that there is something to crop; with a scale of 1 a stretched picture would pass
    // the checks below as well.
    ASSERT_LT(scale.x, 0.99f);
    const Vec4 fitted(scale, offset);
    EXPECT_EQ(LastPostProcessDraw(Record()).Values.GetVector("_PPScaleOffset"), fitted);
    EXPECT_EQ(RenderPass().FinalDestinationSize, Vec2i(1920, 1080));

    // With no effect left the plain copy does the fitting, with the same numbers under another
    // shader value.
    data->EnabledPasses = PostProcessPassType::None;
    EXPECT_EQ(LastPostProcessDraw(Record()).Values.GetVector("_BlitScaleOffset"), fitted);

    // A camera of another object draws into a texture: its size is the final one.
    const auto shot = MakeAsset<RenderTexture>(RenderTextureDescriptor{400, 300});
    shot->SetAssetName("Shot");
    data->GetComponent<Camera>()->TargetTexture = shot;
    data->EnabledPasses = PostProcessPassType::FXAA;
    EXPECT_EQ(LastPostProcessDraw(Record()).Target, "Shot");
    EXPECT_EQ(RenderPass().FinalDestinationSize, Vec2i(400, 300));

    // Without the component the picture is stretched, whatever the modes of the renderer.
    data->GetComponent<Camera>()->TargetTexture = nullptr;
    // The camera is reached through this component, so its target had to be put back before the
    // component goes.
    data->DestroyComponent();
    RunFrames();
    const RecordingDevice::RecordedDraw& copy = LastPostProcessDraw(Record());
    EXPECT_EQ(copy.Scope, "Post Process");
    EXPECT_EQ(copy.Values.GetVector("_BlitScaleOffset"), Vec4(1, 1, 0, 0));
    // At least one, since more than one frame has been drawn without the component by now.
    EXPECT_GE(TakeWarnings("PostProcessRenderPass::Setup, unable to get post process settings for camera"), 1);
}

TEST_F(PostProcessStack, ASourceThatIsTheDestinationIsCopiedFirst) {
    const Ref<PostProcessCameraData> data = AddCamera("[FXAA]");
    // One texture serves as source and destination. FXAA cannot read the texture it is writing to,
    // so the picture has to go through a copy.
    const auto shot = MakeAsset<RenderTexture>(RenderTextureDescriptor{64, 32});
    shot->SetAssetName("Shot");
    CameraData camera;
    camera.Camera = data->GetComponent<Camera>().Get();
    camera.TargetTexture = shot;
    camera.TargetDescriptor = shot->Descriptor();
    RenderingData rendering;
    rendering.Camera = camera;

    PostProcessRenderPass pass;
    pass.Setup(camera, shot, shot, RenderUtils::OverScanMode::None, RenderUtils::BlitMode::Stretch);
    pass.Execute(Graphics::Get().Context(), rendering);
    pass.Dispose();
    // The recorded frame also holds the chain of the spawned camera's own rendering, so the two
    // expected steps are looked for among others.
    EXPECT_THAT(Chain(Record()),
                testing::IsSupersetOf({"Post Process: Shot > _CounterBlit", "FXAA: _CounterBlit > Shot"}));
}

// On the device that draws nothing, so that only the pipeline's own work is counted.
TEST_F(RuntimeTest, ASteadyFrameOfEffectsAllocatesNothing) {
    // All passes are enabled, but just bloom and FXAA have an asset; the rest are left out as in
    // the test above.
    const auto data = Spawn<PostProcessCameraData>(
        "{Camera: {PostProcessing: true}, PostProcessCameraData: {EnabledPasses: All, Settings: {BloomSettings: "
        "{class: BloomSettings, Shader: shaders/bloom.shader, Iterations: 5, LensDirt: true}, "
        "FXAASettings: postprocess/fxaa}}}");
    CameraData camera;
    camera.Camera = data->GetComponent<Camera>().Get();
    camera.TargetDescriptor = {640, 360, TextureFormat::Rgba16F};
    RenderingData rendering;
    rendering.Camera = camera;
    PostProcessRenderPass pass;
    const auto frame = [&] {
        pass.Setup(camera, RenderTargetId::CameraTarget(), RenderTargetId::CameraTarget(),
                   RenderUtils::OverScanMode::Center, RenderUtils::BlitMode::KeepHeight);
        pass.Execute(Graphics::Get().Context(), rendering);
        Graphics::Get().Context().EndFrame();
    };
    // Warm-up frames, whose allocations are not counted. The ten after them must add none at all.
    for (int i = 0; i < 3; ++i)
        frame();
    const size_t before = AllocationCount();
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_EQ(AllocationCount(), before);
    pass.Dispose();
}

TEST_F(PostProcessStack, APassAppliesItsAssetWhenItChangesOrWhenTheCameraMarksIt) {
    const Ref<PostProcessCameraData> data = AddCamera("[Bloom, FXAA]");
    RunFrames();
    BloomPostProcessPass& bloom = *RenderPass().BloomPass;
    // A handle of the test's own, so that the material can still be read after the pass is
    // disposed at the end.
    const Asset<Material> material = bloom.Material;
    ASSERT_TRUE(material);

    data->BloomSettings()->Intensity.SetValue(3);
    EXPECT_EQ(material->Values.GetFloat("_Intensity"), 3.0f) << "at once, without a frame";

    // A probe: applying the settings sets the keywords afresh and wipes this one, so its presence
    // tells whether they were applied in between.
    material->Keywords.Enable("STRAY");
    RunFrames();
    EXPECT_TRUE(material->Keywords.Contains("STRAY")) << "nothing changed";
    // Setting the same asset again marks it dirty, and the next frame applies it although none of
    // its values changed.
    data->SetBloomSettings(data->BloomSettings());
    RunFrames();
    EXPECT_FALSE(material->Keywords.Contains("STRAY")) << "the same asset, marked dirty";

    const Asset<BloomSettings> first = data->BloomSettings();
    data->SetBloomSettings(LoadText<BloomSettings>("{class: BloomSettings, Shader: shaders/sampling.shader}"));
    RunFrames();
    EXPECT_EQ(bloom.Material, material) << "the first material stays";
    // The new asset names another shader, but the material made for the first one is kept together
    // with its shader.
    EXPECT_EQ(material->Shader, Assets().Load<Shader>("shaders/blit.shader"));
    // The pass must have stopped listening to the first asset when it took the second. The 1
    // expected here comes from the second asset, which sets no intensity of its own.
    first->Intensity.SetValue(7);
    EXPECT_EQ(material->Values.GetFloat("_Intensity"), 1.0f) << "the old asset is no longer heard";

    // The wrong class leaves the pass as it was, with its earlier settings still in place instead
    // of none.
    bloom.SetSettings(Asset<PostProcessSettings>(data->FXAASettings()));
    EXPECT_EQ(bloom.GetSettings(), data->BloomSettings()) << "an asset of another class is ignored";

    // Disposing ends the listening too: the write that follows leaves the material at 1, where a
    // live pass would have set 5 at once.
    RenderPass().Dispose();
    data->BloomSettings()->Intensity.SetValue(5);
    EXPECT_EQ(material->Values.GetFloat("_Intensity"), 1.0f);
}

} // namespace
} // namespace Orvo::Velmora
