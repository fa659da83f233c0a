/*
 * Checks the bloom by the draws it records, without looking at pixels. The fixture spawns one
 * camera with bloom enabled and keeps the settings object; a test changes a setting, records
 * another frame and reads the passes, sizes and shader values out of it. Changes to a setting
 * carry over to the later steps of the same test, so the order of the steps matters.
 */
#include "platform/graphics/pipeline/RenderPipeline.h"
#include "render/pipeline/CustomForwardRenderer.h"
#include "render/pipeline/Fixtures.h"
#include "render/postprocess/BloomPostProcessPass.h"
#include "render/postprocess/BloomSettings.h"
#include "render/postprocess/PostProcessCameraData.h"

namespace Orvo::Velmora {
namespace {

using Names = std::vector<std::string>;

class BloomPass : public RecordedFrameTest {
protected:
    // The settings handle refers to what the camera uses, so tests change it in place and need not
    // spawn again.
    BloomPass() {
        Data = Spawn<PostProcessCameraData>(
            "{Camera: {PostProcessing: true}, PostProcessCameraData: {EnabledPasses: [Bloom], Settings: "
            "{BloomSettings: {class: BloomSettings, Shader: shaders/bloom.shader}}}}");
        Settings = Data->BloomSettings();
    }

    /// The bloom's draws as "pass width x height".
    Names Levels() {
        Names levels;
        for (const auto& draw : Record().Draws)
            if (draw.Scope == "Bloom")
                levels.push_back(fmt::format("{} {}x{}", draw.Pass, draw.Viewport.Width, draw.Viewport.Height));
        return levels;
    }
    // The cast is to a reference, so it throws if the camera is drawn by another kind of renderer.
    PostProcessRenderPass& RenderPass() const {
        const Camera& camera = *Data->GetComponent<Camera>();
        return dynamic_cast<CustomForwardRenderer&>(Graphics::Get().Pipeline().RendererFor(camera)).PostProcessing();
    }
    // Records a new frame on each call and returns a copy of the draw, which stays usable after
    // later frames. If the draw is missing it reports a failure and returns an empty one, so that
    // the test goes on.
    RecordingDevice::RecordedDraw Applied() {
        for (const auto& draw : Record().Draws)
            if (draw.Pass == "ApplyBloom")
                return draw;
        ADD_FAILURE() << "no bloom was laid over the picture";
        return {};
    }

    Ref<PostProcessCameraData> Data;
    Asset<BloomSettings> Settings;
};

TEST_F(BloomPass, HalvesWhileALevelIsFourHighAndComesBackUp) {
    Settings->Iterations.SetValue(16);
    // Each level halves the one before and rounds down, as in 135 to 67. A level 4 high is still
    // halved to 2, and there it stops, long before the 16 iterations asked for. The way up visits
    // the same sizes in reverse and leaves out the smallest.
    EXPECT_EQ(Levels(), (Names{"BoxDownPrefilter 960x540", "BoxDown 480x270", "BoxDown 240x135", "BoxDown 120x67",
                               "BoxDown 60x33", "BoxDown 30x16", "BoxDown 15x8", "BoxDown 7x4", "BoxDown 3x2",
                               "BoxUp 7x4", "BoxUp 15x8", "BoxUp 30x16", "BoxUp 60x33", "BoxUp 120x67", "BoxUp 240x135",
                               "BoxUp 480x270", "BoxUp 960x540", "ApplyBloom 1920x1080"}));
    const RecordingDevice::RecordedDraw apply = Applied();
    // The way up ends in the first level, so that is what gets laid over the camera's picture.
    EXPECT_EQ(apply.Source, "Bloom_Handle_0");
    EXPECT_EQ(apply.Values.GetTexture("_SourceTex")->AssetName(), "_CameraColorTexture");
    EXPECT_EQ(apply.Values.GetVector("_Params"), Vec4(0, 65472, 1, 0.5f));

    Settings->Iterations.SetValue(3);
    Settings->Threshold.SetValue(0.5f);
    // Three iterations mean three levels down and two back up.
    EXPECT_EQ(Levels(), (Names{"BoxDownPrefilter 960x540", "BoxDown 480x270", "BoxDown 240x135", "BoxUp 480x270",
                               "BoxUp 960x540", "ApplyBloom 1920x1080"}));
    const Vec4 params = Applied().Values.GetVector("_Params");
    // Decoding 0.5 from sRGB gives about 0.214. The next component is half of that, about 0.107.
    EXPECT_NEAR(params.z, 0.214f, 0.01f) << "the threshold in linear light";
    EXPECT_FLOAT_EQ(params.w, 0.5f * params.z);

    Settings->Iterations.SetValue(0);
    // Even with no iterations the prefilter level is drawn, and it is applied directly.
    EXPECT_EQ(Levels(), (Names{"BoxDownPrefilter 960x540", "ApplyBloom 1920x1080"}));

    // A target seven pixels high has a first level of three: too low to halve.
    Settings->Iterations.SetValue(16);
    const auto strip = MakeAsset<RenderTexture>(RenderTextureDescriptor{640, 7});
    Data->GetComponent<Camera>()->TargetTexture = strip;
    EXPECT_EQ(Levels(), (Names{"BoxDownPrefilter 320x3", "ApplyBloom 640x7"}));
}

TEST_F(BloomPass, LensDirtFitsTheScreenWithoutStretching) {
    EXPECT_FALSE(Applied().HasKeyword("ENABLE_LENS_DIRT"));
    const Asset<Material> material = RenderPass().BloomPass->Material;

    // Switched on, it takes the black texture at once; its tiling follows at the next frame.
    Settings->LensDirt.SetValue(true);
    EXPECT_TRUE(material->Keywords.Contains("ENABLE_LENS_DIRT"));
    EXPECT_EQ(material->Values.GetTexture("_LensDirtTex"), Texture::Black());
    EXPECT_EQ(material->Values.GetFloat("_LensDirtIntensity"), 1.0f);
    EXPECT_TRUE(Applied().HasKeyword("ENABLE_LENS_DIRT"));

    // The screen is 16:9, or 1.7778. The 320x120 texture, at 2.6667, is wider, so only 1.7778 /
    // 2.6667 = 0.6667 of its width is used, shifted by 0.1667. The square one uses 1 / 1.7778 =
    // 0.5625 of its height, shifted by 0.21875. Tiling stays at or below one, so the dirt is
    // cropped and not repeated.
    const struct {
        Vec2i Size;
        Vec4 TilingOffset;
    } cases[] = {
        {{1920, 1080}, {1, 1, 0, 0}},
        {{320, 120}, {0.6666667f, 1, 0.5f * (1 - 0.6666667f), 0}},
        {{100, 100}, {1, 0.5625f, 0, 0.5f * (1 - 0.5625f)}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Size.x);
        Settings->LensDirtTexture.SetValue(MakeAsset<Texture>(row.Size.x, row.Size.y, TextureFormat::Rgba8));
        const Vec4 tilingOffset = Applied().Values.GetVector("_LensDirtTilingOffset");
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(tilingOffset[i], row.TilingOffset[i], 1e-5f) << i;
    }
}

} // namespace
} // namespace Orvo::Velmora
