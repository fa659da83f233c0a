/*
 * Checks colour grading, which bakes its controls into a look-up table and then applies that table
 * to the picture. A shared fixture feeds the pass a one-pixel-high row of colours and reads the
 * row back. It comes in two kinds: one on a drawing device, whose tests judge colours, and one on
 * a recording device, whose tests judge table sizes, keywords, shader values and the number of
 * bakes. Handing over settings prepares the materials, while the bake itself waits for a run of
 * the pass, so many checks depend on whether a run came before them.
 */
#include "platform/graphics/pipeline/RenderContext.h"
#include "render/pipeline/Fixtures.h"
#include "render/postprocess/ColorGradingPostProcessPass.h"
#include "render/postprocess/ColorGradingSettings.h"
#include "render/postprocess/PostProcessRenderPass.h"

namespace Orvo::Velmora {
namespace {

using Grading = ColorGradingSettings;
using Pass = ColorGradingPostProcessPass;

// The inside of a YAML map without its braces, so that further fields can be added behind it.
constexpr std::string_view Shaders = "class: ColorGradingSettings, Shader: shaders/color-grading.shader, "
                                     "LUTHDRBakeShader: shaders/lut-bake-hdr.shader, "
                                     "LUTLDRBakeShader: shaders/lut-bake-ldr.shader";

/// Runs the pass by itself, as the post-processing stack would for a camera of that HDR permission.
template<class Device>
class GradingTest : public Device {
protected:
    // The separating comma is added only when there are fields. Members of the dependent base need
    // `this->template` to be found and parsed as a template call.
    Asset<Grading> MakeGrading(std::string_view fields = "") {
        return this->template LoadText<Grading>(fmt::format("{{{}{}{}}}", Shaders, fields.empty() ? "" : ", ", fields));
    }

    /// A row of pixels through the pass: encoded colours without HDR, linear light with it.
    Image Run(std::span<const Color> row, bool hdr = false, Vec2i cameraPixels = {64, 32}) {
        const int width = static_cast<int>(row.size());
        const TextureFormat format = hdr ? TextureFormat::Rgba16F : TextureFormat::Rgba8;
        const auto picture = MakeAsset<Texture>(width, 1, format);
        // Without filtering between neighbours, each colour of the row stays a test of its own.
        picture->Filter = FilterMode::Point;
        for (int x = 0; x < width; ++x)
            picture->SetPixel(x, 0, row[x]);
        const auto source = MakeAsset<RenderTexture>(RenderTextureDescriptor{width, 1, format});
        const auto destination = MakeAsset<RenderTexture>(RenderTextureDescriptor{width, 1});

        RenderingData data;
        // The HDR flag and the camera's pixel size reach the pass only through this data. The
        // textures are as wide as the row, so the camera size can be varied without changing what
        // is drawn.
        data.Camera.IsHdr = hdr;
        data.Camera.PixelWidth = cameraPixels.x;
        data.Camera.PixelHeight = cameraPixels.y;
        RenderContext& renderContext = Graphics::Get().Context();
        CommandBuffer fill("Test");
        fill.Blit(picture, source);
        // The source must be filled before the pass reads it, so this buffer is executed first.
        renderContext.Execute(fill);
        PostProcessContext& context = m_stack.Context;
        context.Setup(m_stack, renderContext, data, source, {}, destination, {width, 1}, source->Descriptor(),
                      RenderUtils::OverScanMode::None, RenderUtils::BlitMode::Stretch);
        context.IsLastPass = true;
        Grader->Execute(context);
        // The context belongs to the fixture and is set up again on each run, so it is released
        // before the next one.
        context.Release();
        return Graphics::Get().Device().Read(destination.Get());
    }

    // The same pass is kept throughout a test, so a second grading has to replace the table,
    // values and keywords left by the first.
    void Use(Asset<Grading> grading) {
        Asset<PostProcessSettings> settings = grading;
        Grader->SetSettings(settings);
    }

    std::shared_ptr<Pass> Grader = std::make_shared<Pass>();

private:
    PostProcessRenderPass m_stack;
};

using ColorGradingPixels = GradingTest<DrawnFrameTest>;
using ColorGradingPass = GradingTest<RecordedFrameTest>;

/// Encoded colours across the cube, five steps on each axis.
std::vector<Color> CubeColors() {
    std::vector<Color> colors;
    for (int r = 0; r < 5; ++r)
        for (int g = 0; g < 5; ++g)
            for (int b = 0; b < 5; ++b)
                colors.emplace_back(r / 4.0f, g / 4.0f, b / 4.0f);
    return colors;
}

TEST_F(ColorGradingPixels, TheDefaultGradingLeavesAPictureAsItIs) {
    const std::vector<Color> colors = CubeColors();
    // The HDR run takes linear light but is compared with the encoded colours, so 0.5 goes in as
    // 0.25 and must come out as 0.5 again.
    std::vector<Color> light;
    for (const Color& color : colors)
        light.emplace_back(color.Rgb() * color.Rgb()); // As the shaders decode.
    for (const bool hdr : {false, true}) {
        SCOPED_TRACE(hdr ? "HDR" : "LDR");
        Use(MakeGrading());
        const Image graded = Run(hdr ? light : colors, hdr);
        // The tolerance is about three steps of an 8-bit channel, which leaves room for rounding
        // in the table and the target.
        for (int x = 0; x < std::ssize(colors); ++x)
            EXPECT_THAT(graded.At(x, 0), IsNear(colors[x], 0.012f)) << x;
        EXPECT_EQ(Grader->LUTFormat, hdr ? TextureFormat::Rgba16F : TextureFormat::Rgba8);
    }
}

TEST_F(ColorGradingPixels, EachControlMovesThePictureItsWay) {
    const Color dark(0.2f, 0.2f, 0.2f), mid(0.5f, 0.5f, 0.5f), bright(0.8f, 0.8f, 0.8f), red(0.8f, 0.3f, 0.3f);
    // The order must match the Probe enum below, whose values serve as x positions in the image.
    const std::array row{dark, mid, bright, red, Color::Black, Color::White};
    // The neutral result is the reference for colours a control should leave alone, so that the
    // pass's own rounding does not count as a change.
    const Image plain = (Use(MakeGrading()), Run(row));
    enum Probe { Dark, Mid, Bright, Red, Black, White };
    const auto sameAt = [&](const Image& image, Probe probe) {
        return Math::Distance(image.At(probe, 0).Rgb(), plain.At(probe, 0).Rgb()) < 0.02f;
    };
    const auto warmth = [](Color c) { return c.R - c.B; };
    // The spread between the strongest and weakest channel: zero for grey, 0.5 for the red used
    // here.
    const auto chroma = [](Color c) { return std::max({c.R, c.G, c.B}) - std::min({c.R, c.G, c.B}); };

    // The conditions test the direction of a change with a margin, not an exact colour. One stop
    // of exposure, for instance, doubles the light of mid grey from 0.25 to 0.5, which encodes to
    // about 0.71 and clears the required 0.65. Controls for one tonal range also check that the
    // other end stays put. The master curve has an exact answer: a line from 0 to 0.5 takes 0.5 to
    // 0.25.
    const struct {
        const char* Fields;
        std::function<bool(const Image&)> Holds;
    } cases[] = {
        {"ColorAdjustments: {PostExposure: 1}", [&](auto& g) { return g.At(Mid, 0).R > mid.R + 0.15f; }},
        {"ColorAdjustments: {Contrast: 60}",
         [&](auto& g) { return g.At(Dark, 0).R < dark.R - 0.05f && g.At(Bright, 0).R > bright.R + 0.05f; }},
        {"ColorAdjustments: {Saturation: -100}", [&](auto& g) { return chroma(g.At(Red, 0)) < 0.02f; }},
        {"ColorAdjustments: {Saturation: 60}", [&](auto& g) { return chroma(g.At(Red, 0)) > chroma(red) + 0.1f; }},
        {"ColorAdjustments: {HueShift: 120}", [&](auto& g) { return g.At(Red, 0).G > g.At(Red, 0).R + 0.3f; }},
        {"ColorAdjustments: {ColorFilter: [1, 0.5, 0.5]}", [&](auto& g) { return g.At(Mid, 0).G < mid.G - 0.2f; }},
        {"WhiteBalance: {Temperature: 60}", [&](auto& g) { return warmth(g.At(Mid, 0)) > 0.05f; }},
        {"WhiteBalance: {Temperature: -60}", [&](auto& g) { return warmth(g.At(Mid, 0)) < -0.05f; }},
        {"WhiteBalance: {Tint: 60}",
         [&](auto& g) { return g.At(Mid, 0).G < std::min(g.At(Mid, 0).R, g.At(Mid, 0).B) - 0.03f; }},
        {"ChannelMixer: {GreenOutRedIn: 100}", [&](auto& g) { return g.At(Red, 0).G > red.G + 0.2f; }},
        {"LiftGammaGain: {Lift: [1, 1, 1, 0.3]}",
         [&](auto& g) { return g.At(Black, 0).R > 0.1f && g.At(White, 0).R > 0.98f; }},
        {"LiftGammaGain: {Gamma: [1, 1, 1, 0.5]}",
         [&](auto& g) { return g.At(Mid, 0).R > mid.R + 0.1f && sameAt(g, Black) && sameAt(g, White); }},
        {"LiftGammaGain: {Gain: [1, 1, 1, -0.5]}", [&](auto& g) { return g.At(Bright, 0).R < bright.R - 0.25f; }},
        {"LiftGammaGain: {Gain: [1, 0.2, 0.2, 0]}", [&](auto& g) { return warmth(g.At(Mid, 0)) > 0.1f; }},
        {"ShadowsMidtonesHighlights: {Shadows: [1, 1, 1, -0.6]}",
         [&](auto& g) { return g.At(Dark, 0).R < dark.R - 0.01f && sameAt(g, Bright); }},
        {"ShadowsMidtonesHighlights: {Highlights: [1, 1, 1, 0.5]}",
         [&](auto& g) { return g.At(Bright, 0).R > bright.R + 0.05f && sameAt(g, Dark); }},
        {"SplitToning: {Shadows: [0.2, 0.2, 0.9]}",
         [&](auto& g) { return g.At(Dark, 0).B > g.At(Dark, 0).R + 0.05f && sameAt(g, White); }},
        {"ColorCurves: {Master: {Curve: [[0, 0], [1, 0.5]]}}",
         [&](auto& g) { return std::abs(g.At(Mid, 0).R - 0.25f) < 0.02f; }},
        {"ColorCurves: {Red: {Curve: [[0, 0], [1, 0]]}}",
         [&](auto& g) { return g.At(White, 0).R < 0.02f && g.At(White, 0).G > 0.98f; }},
        {"ColorCurves: {HueVsSat: {Curve: [[0.5, 0]]}}", [&](auto& g) { return chroma(g.At(Red, 0)) < 0.02f; }},
        {"ColorCurves: {HueVsHue: {Curve: [[0.5, 0.8333]]}}", [&](auto& g) { return g.At(Red, 0).G > g.At(Red, 0).R; }},
    };
    for (const auto& [fields, holds] : cases) {
        SCOPED_TRACE(fields);
        // Each grading sets a single group of controls and leaves the rest at their defaults, so
        // an effect left over from the previous case would also show here.
        Use(MakeGrading(fields));
        const Image graded = Run(row);
        EXPECT_TRUE(holds(graded)) << "mid #" << graded.At(Mid, 0).ToHex() << ", dark #" << graded.At(Dark, 0).ToHex()
                                   << ", red #" << graded.At(Red, 0).ToHex();
    }
}

TEST_F(ColorGradingPixels, ToneMappingKeepsLightAboveWhiteApart) {
    const std::array light{Color(2, 2, 2), Color(8, 8, 8)};
    Use(MakeGrading("ToneMapping: None"));
    const Image clipped = Run(light, true);
    // Without a curve both lights are cut to the same white, which makes this the case the curves
    // must improve on.
    EXPECT_EQ(clipped.At(0, 0), clipped.At(1, 0));
    for (const char* curve : {"Neutral", "ACES"}) {
        SCOPED_TRACE(curve);
        Use(MakeGrading(fmt::format("ToneMapping: {}", curve)));
        const Image mapped = Run(light, true);
        // The brighter light must stay brighter, and a light of 2 must still land below full
        // white.
        EXPECT_LT(mapped.At(0, 0).R, mapped.At(1, 0).R);
        EXPECT_LT(mapped.At(0, 0).R, 1.0f);
    }
}

TEST_F(ColorGradingPass, TheTableAndItsParametersFollowItsSize) {
    const std::array pixel{Color::Gray};
    Use(MakeGrading());
    Run(pixel);
    // A table of size 32 is laid out as 32 slices of 32x32 side by side, hence 1024x32.
    EXPECT_EQ(Grader->LUTRenderTexture->Size(), Vec2i(1024, 32));
    // In order: the width and height of one texel, the size less one, and the exposure as a
    // factor, which is 2 to the power 0.
    EXPECT_EQ(Grader->ColorGradingMaterial->Values.GetVector("_Lut_Params"), Vec4(1.0f / 1024, 1.0f / 32, 31, 1));
    // The baking side gets the size, half a texel in each direction (0.5 / 32 = 0.015625) and 32 /
    // 31, which stretches texel centres over the full range from 0 to 1.
    EXPECT_EQ(Grader->LUTBakeMaterial->Values.GetVector("_Lut_Params"), Vec4(32, 0.5f / 1024, 0.015625f, 32.0f / 31));

    Use(MakeGrading("ColorAdjustments: {PostExposure: 1}"));
    // One stop doubles the light. No run is needed, because handing over the settings already
    // writes this value.
    EXPECT_EQ(Grader->ColorGradingMaterial->Values.GetVector("_Lut_Params").w, 2.0f);
}

TEST_F(ColorGradingPass, AnImpossibleTableSizeIsHeldToOneTheDeviceCanMake) {
    const int widest = Graphics::Info().MaxTextureSize;
    // The table is as wide as its size squared, so the largest usable size is the root of the
    // widest texture: 128 for a width of 16384, for example.
    const int largest = static_cast<int>(std::sqrt(static_cast<float>(widest)));
    ASSERT_EQ(largest * largest, widest) << "the cases below expect a square width";
    const std::array pixel{Color::Gray};
    // Sizes below 2 are raised to 2, since size / (size - 1) would divide by zero at 1. Sizes
    // above the root are lowered to it; the square of 1 << 20 would not even fit in an int.
    for (const auto& [asked, made] :
         {std::pair(1, 2), {0, 2}, {-7, 2}, {2, 2}, {largest, largest}, {largest + 1, largest}, {1 << 20, largest}}) {
        SCOPED_TRACE(asked);
        Use(MakeGrading(fmt::format("LUTSize: {}", asked)));
        const Image graded = Run(pixel);
        EXPECT_EQ(Grader->LUTRenderTexture->Size(), Vec2i(made * made, made));
        const Vec4 params = Grader->ColorGradingMaterial->Values.GetVector("_Lut_Params");
        EXPECT_TRUE(std::isfinite(params.x) && std::isfinite(params.y));
        // A corrected size is warned about once, not again when the pass runs, and a size that
        // fits gives no warning.
        EXPECT_EQ(TakeWarnings("holds as"), asked == made ? 0 : 1);
    }
}

TEST_F(ColorGradingPass, AChangedParameterIsBakedOnceAtTheNextFrame) {
    const std::array pixel{Color::Gray};
    const Asset<Grading> grading = MakeGrading();
    Use(grading);
    Run(pixel);
    // Each bake logs one message, and taking the messages also clears them, so the next count
    // starts from zero.
    EXPECT_EQ(TakeInfos("LUT Baking Pass"), 1);
    Run(pixel);
    EXPECT_EQ(TakeInfos("LUT Baking Pass"), 0);

    grading->ColorAdjustments.Saturation.SetValue(50);
    // The change only marks the table as stale. Baking waits for the run, so several changes
    // between two frames can share one bake.
    EXPECT_TRUE(Grader->IsLUTDirty);
    Run(pixel);
    Run(pixel);
    EXPECT_EQ(TakeInfos("LUT Baking Pass"), 1);
    // A saturation of 50 percent more is passed on as the factor 1 + 50 / 100.
    EXPECT_EQ(Grader->LUTBakeMaterial->Values.GetVector("_HueSatCon").y, 1.5f);
}

TEST_F(ColorGradingPass, TheFirstFrameOfAnHdrCameraSetsUpForHdrBeforeItBakes) {
    const std::array pixel{Color::Gray};
    const Asset<Grading> grading = MakeGrading();
    Use(grading);
    EXPECT_EQ(Grader->LUTBakeMaterial->Shader, grading->LUTLDRBakeShader) << "the hand-over knows no camera";
    EXPECT_EQ(Grader->LUTFormat, TextureFormat::Rgba8);
    Run(pixel, true);
    // A single bake shows that the switch to HDR came first; baking beforehand would have cost a
    // second one.
    EXPECT_EQ(TakeInfos("LUT Baking Pass"), 1);
    EXPECT_EQ(Grader->LUTBakeMaterial->Shader, grading->LUTHDRBakeShader);
    EXPECT_EQ(Grader->LUTFormat, TextureFormat::Rgba16F);
    EXPECT_TRUE(Grader->ColorGradingMaterial->Keywords.Contains("_HDR"));

    Device->Description.FloatTargets = false;
    // The LDR run between makes the next HDR run a change of camera kind again, this time on a
    // device without float targets. The table then falls back to 8 bits.
    Run(pixel, false);
    Run(pixel, true);
    EXPECT_EQ(Grader->LUTFormat, TextureFormat::Rgba8) << "a device that cannot blend floats";

    // The setting outranks the camera: with LDR chosen, even an HDR camera gets the LDR bake
    // shader and keyword.
    grading->DynamicRange.SetValue(Pass::DynamicRange::LDR);
    Run(pixel, true);
    EXPECT_EQ(Grader->LUTBakeMaterial->Shader, grading->LUTLDRBakeShader);
    EXPECT_TRUE(Grader->ColorGradingMaterial->Keywords.Contains("_LDR"));
}

TEST_F(ColorGradingPass, ToneMappingAndDitherChooseTheirKeywords) {
    const std::array pixel{Color::Gray};
    Use(MakeGrading("ToneMapping: ACES, Dither: Vlachos"));
    Run(pixel, false, {640, 360});
    // Both materials need the keyword, the one that bakes the table and the one that applies it.
    for (const Asset<Material>& material : {Grader->ColorGradingMaterial, Grader->LUTBakeMaterial})
        EXPECT_THAT(RenderUtils::GetEnabledKeywords(*material), testing::Contains("_TONEMAP_ACES"));
    const Vec4 dither = Grader->ColorGradingMaterial->Values.GetVector("_DitherData");
    // The first two components are the camera's size, not the size of the one-pixel target.
    EXPECT_EQ(Vec2(dither), Vec2(640, 360));
    Run(pixel, false, {640, 360});
    EXPECT_NE(Grader->ColorGradingMaterial->Values.GetVector("_DitherData"), dither) << "fresh noise every frame";

    Use(MakeGrading("Dither: BlueNoise"));
    EXPECT_EQ(TakeWarnings("Can't Dither cause blue noise texture is null!"), 1);
    // The matcher is exact, so a leftover dither or ACES keyword from the earlier grading would
    // fail it. A missing noise texture ends up with the same keywords as no dithering at all.
    const auto noDither = testing::ElementsAre("_LDR", "_TONEMAPPING_NONE");
    EXPECT_THAT(RenderUtils::GetEnabledKeywords(*Grader->ColorGradingMaterial), noDither);
    Use(MakeGrading("Dither: None"));
    EXPECT_THAT(RenderUtils::GetEnabledKeywords(*Grader->ColorGradingMaterial), noDither);
}

TEST_F(ColorGradingPass, BlueNoiseStepsThroughTheLayersOfItsTexture) {
    const Asset<Grading> grading = MakeGrading("Dither: BlueNoise");
    // The grading is loaded before it has a noise texture; any warning from that is taken away
    // here.
    TakeWarnings("blue noise");
    grading->BlueNoiseTexture.SetValue(MakeAsset<Texture>(16, 8, TextureFormat::R8, 64));
    Use(grading);
    const std::array pixel{Color::Gray};
    std::vector<int> layers;
    // 66 runs go past the 64 layers, so the wrap is seen as well.
    for (int frame = 0; frame < 66; ++frame) {
        Run(pixel, false, {64, 32});
        layers.push_back(Grader->ColorGradingMaterial->Values.GetInt("_DitherIndex"));
    }
    // The index moves on before it is used, so run n shows layer (n + 1) mod 64: run 62 shows 63,
    // run 63 wraps to 0 and run 65 shows 2.
    EXPECT_EQ(layers[0], 1);
    EXPECT_EQ(layers[62], 63);
    EXPECT_EQ(layers[63], 0);
    EXPECT_EQ(layers[65], 2);
    // The noise repeats to cover the camera at its own pixel size: 64 / 16 and 32 / 8 are both 4.
    EXPECT_EQ(Vec2(Grader->ColorGradingMaterial->Values.GetVector("_DitherData")), Vec2(4, 4));
}

} // namespace
} // namespace Orvo::Velmora
