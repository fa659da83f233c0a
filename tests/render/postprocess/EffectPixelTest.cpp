/*
 * Checks bloom and FXAA on pixels that are really drawn. Each test puts a white quad before a
 * camera with a black background, draws with effects off or on, and compares the frames at chosen
 * pixels. The same camera is kept while its enabled passes or settings change, so a difference
 * between two frames comes from the effect and not from the scene.
 */
#include "platform/graphics/MeshRenderer.h"
#include "render/pipeline/CameraRenderTargetData.h"
#include "render/pipeline/Fixtures.h"
#include "render/postprocess/BloomSettings.h"
#include "render/postprocess/PostProcessCameraData.h"

namespace Orvo::Velmora {
namespace {

class EffectPixels : public DrawnFrameTest {
protected:
    /// A camera on black that runs the given effects with the shipped assets, or with `bloom`.
    Ref<PostProcessCameraData> AddCamera(std::string_view enabled, std::string_view bloom = "postprocess/bloom",
                                         std::string_view extra = "") {
        // Doubled braces are literal ones for fmt. The extra text lands inside the outer map,
        // after the last component, so it must begin with a comma.
        return Spawn<PostProcessCameraData>(fmt::format(
            "{{Camera: {{Clear: SolidColor, Background: '#000000', PostProcessing: true}}, PostProcessCameraData: "
            "{{EnabledPasses: {}, Settings: {{BloomSettings: {}, FXAASettings: postprocess/fxaa}}}}{}}}",
            enabled, bloom, extra));
    }
    void AddQuad(std::string_view color, std::string_view pose) {
        Spawn(fmt::format("{{{}, MeshRenderer: {{Mesh: 'shapes/basic.shapes#Quad', Materials: [{{Shader: "
                          "shaders/unlit.shader, Values: {{_BaseColor: '{}'}}}}]}}}}",
                          pose, color));
    }
    static float Red(const Image& frame, int x, int y) { return frame.At(x, y).R; }
};

TEST_F(EffectPixels, BloomSpreadsABrightSpotAndLeavesTheDarkAlone) {
    AddQuad("#ffffff", "position: [0, 0, 10], scale: [0.4, 0.4, 1]");
    for (const bool hdr : {false, true}) {
        SCOPED_TRACE(hdr ? "HDR" : "LDR");
        Graphics::Get().Settings().Hdr = hdr;
        const Ref<PostProcessCameraData> data =
            AddCamera("None", "{class: BloomSettings, Shader: shaders/bloom.shader, Iterations: 4, Threshold: 0.6}");
        const Image plain = Draw();
        data->EnabledPasses = PostProcessPassType::Bloom;
        const Image glowing = Draw();

        // The spot covers the pixels 78 to 81 of the middle rows.
        EXPECT_EQ(Red(plain, 80, 60), 1.0f);
        EXPECT_EQ(Red(glowing, 80, 60), 1.0f);
        // These lie 3 and 7 pixels beyond the spot's right edge at 81. Each is compared with the
        // pixel 8 further out.
        for (const int x : {84, 88}) {
            SCOPED_TRACE(x);
            EXPECT_EQ(Red(plain, x, 60), 0.0f);
            EXPECT_GT(Red(glowing, x, 60), 0.03f) << "beside the spot";
            EXPECT_GT(Red(glowing, x, 60), Red(glowing, x + 8, 60)) << "fading with distance";
        }
        EXPECT_LT(Red(glowing, 5, 5), 0.02f) << "far away";
        // Pixel 84 is 3 past the right edge at 81, and 75 is 3 before the left edge at 78, so an
        // off-centre blur would make them differ.
        EXPECT_NEAR(Red(glowing, 84, 60), Red(glowing, 75, 60), 0.02f) << "evenly on both sides";

        // White is 1, so nothing passes a threshold of 2 and the glow has to vanish.
        data->BloomSettings()->Threshold.SetValue(2.0f);
        EXPECT_LT(Red(Draw(), 88, 60), 0.01f) << "nothing is bright enough";
        // Destroyed at once, so that the next round's camera is alone in the scene.
        data->Owner().DestroyNow();
    }
}

TEST_F(EffectPixels, FxaaSoftensAStaircaseEdgeAndKeepsFlatAreas) {
    // A white square turned a little, so that its edges are stairs of whole pixels.
    AddQuad("#ffffff", "position: [0, 0, 10], rotation: [0, 0, 8], scale: [5, 5, 1]");
    const Ref<PostProcessCameraData> data = AddCamera("None");
    // Counts pixels that are clearly neither black nor white. The hard picture has almost none, so
    // those in the soft one come from FXAA.
    const auto between = [](const Image& frame) {
        int count = 0;
        for (int y = 0; y < frame.Height; ++y)
            for (int x = 0; x < frame.Width; ++x)
                count += frame.At(x, y).R > 0.15f && frame.At(x, y).R < 0.85f;
        return count;
    };
    const Image hard = Draw();
    data->EnabledPasses = PostProcessPassType::FXAA;
    const Image soft = Draw();

    EXPECT_LT(between(hard), 5);
    EXPECT_GT(between(soft), 60) << "shades along the four edges";
    EXPECT_EQ(soft.At(80, 60), Color::White);
    EXPECT_EQ(soft.At(3, 3), hard.At(3, 3));
    // Only pixels at the edge change: those with both black and white about them in the hard picture.
    for (int y = 1; y + 1 < soft.Height; ++y)
        for (int x = 1; x + 1 < soft.Width; ++x) {
            if (soft.At(x, y) == hard.At(x, y))
                continue;
            std::set<float> around;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    around.insert(hard.At(x + dx, y + dy).R);
            // Exact comparison works because the unfiltered quad and background are pure white and
            // pure black.
            EXPECT_TRUE(around.contains(0.0f) && around.contains(1.0f)) << x << ", " << y;
        }
}

TEST_F(EffectPixels, BloomAndFxaaTogetherReachAScaledDisplay) {
    AddQuad("#ffffff", "position: [0, 0, 10], rotation: [0, 0, 8], scale: [2, 2, 1]");
    AddCamera("[Bloom, FXAA]", "postprocess/bloom",
              ", CameraRenderTargetData: {_Mode: DeviceAspect, _Resolution: 0.5}");
    // The camera draws at half the display's size and is scaled up, which blurs edges, so only the
    // flat middle and a far corner are checked.
    const Image frame = Draw();
    EXPECT_EQ(frame.At(80, 60), Color::White);
    EXPECT_LT(Red(frame, 3, 3), 0.02f);
}

} // namespace
} // namespace Orvo::Velmora
