/*
 * Checks the parameters that post-process settings are made of. A write through SetValue raises
 * the asset's change event; Value() returns a derived reading, while the lower-case value field
 * keeps what was stored; Reset writes the defaults. Counter listens to one asset, and the tests
 * mostly zero it just before the step they measure. Later tests fill settings from text and JSON,
 * and the last one bakes curves into textures.
 */
#include "render/postprocess/BloomSettings.h"
#include "render/postprocess/ColorGradingSettings.h"
#include "render/postprocess/MotionBlurSettings.h"
#include "support/RuntimeTest.h"

namespace Orvo::Velmora {
namespace {

using Grading = ColorGradingSettings;

class PostProcessSettingsTest : public RuntimeTest {
protected:
    /// Counts the asset's change events while it lives.
    struct Counter : Object {
        explicit Counter(PostProcessSettings& settings) { settings.OnSettingsChanged.Add(this, &Counter::Count); }
        void Count() { ++Changes; }
        int Changes = 0;
    };
};

TEST_F(PostProcessSettingsTest, EveryWriteOfAParameterOrAGroupMemberRaisesOneChange) {
    Grading grading;
    Counter counter(grading);
    // The first entry writes the value already there: a write is not compared with the old value
    // and counts all the same.
    const std::pair<const char*, std::function<void()>> writes[] = {
        {"the same value", [&] { grading.LUTSize.SetValue(32); }},
        {"an enumeration", [&] { grading.ToneMapping.SetValue(Grading::Pass::Tonemapping::ACES); }},
        {"a group member", [&] { grading.ColorAdjustments.Contrast.SetValue(10); }},
        {"a curve", [&] { grading.ColorCurves.HueVsHue.SetValue(std::make_shared<TextureCurve>()); }},
    };
    for (const auto& [what, write] : writes) {
        SCOPED_TRACE(what);
        counter.Changes = 0;
        write();
        // Exactly one, also for a member of a group, whose change must reach the asset without
        // being announced twice on the way.
        EXPECT_EQ(counter.Changes, 1);
    }

    counter.Changes = 0;
    // This edits the curve object that the parameter points to. The parameter itself is not
    // written, so whoever changes a curve this way gets no event.
    grading.ColorCurves.Master.Value()->Curve.AddKey(0.5f, 0.7f);
    EXPECT_EQ(counter.Changes, 0) << "a change in place is not a write";

    // Disabling empties the parameter list and stops the events, but parameters can still be
    // written.
    grading.OnDisable();
    grading.ColorAdjustments.Saturation.SetValue(5);
    grading.LUTSize.SetValue(16);
    EXPECT_EQ(counter.Changes, 0);
    EXPECT_TRUE(grading.Parameters.empty());
    grading.OnEnable();
    grading.ColorAdjustments.Saturation.SetValue(6);
    // One and not two: enabling again must not leave a second subscription beside an old one.
    EXPECT_EQ(counter.Changes, 1);
}

TEST_F(PostProcessSettingsTest, AnAssetFindsItsParametersInDeclaredOrder) {
    Grading grading;
    // Addresses are compared, so the order and identity of the members count and not their values.
    // A group is a single entry and lists its own members separately.
    const std::vector<PostProcessSettings::IParameter*> expected{
        &grading.LUTSize,       &grading.DynamicRange,     &grading.ToneMapping,
        &grading.WhiteBalance,  &grading.SplitToning,      &grading.ShadowsMidtonesHighlights,
        &grading.LiftGammaGain, &grading.ColorAdjustments, &grading.ChannelMixer,
        &grading.ColorCurves,   &grading.Dither,           &grading.BlueNoiseTexture};
    EXPECT_EQ(grading.Parameters, expected);
    EXPECT_EQ(
        grading.WhiteBalance.GetParameters(),
        (std::vector<PostProcessSettings::IParameter*>{&grading.WhiteBalance.Temperature, &grading.WhiteBalance.Tint}));
    EXPECT_EQ(MotionBlurSettings().Parameters.size(), 11u) << "the shader, the layers and the tag are no parameters";
}

TEST_F(PostProcessSettingsTest, ReadingDerivesTheValueAndResetWritesTheDefaults) {
    Grading grading;
    EXPECT_EQ(grading.ToneMapping.Value(), Grading::Pass::Tonemapping::None);
    EXPECT_EQ(grading.Dither.Value(), Grading::Pass::Dither::None);
    // A new object does not start at the defaults of Reset: tone mapping goes from None to Neutral
    // and dithering from None to BlueNoise.
    grading.ToneMapping.Reset();
    grading.Dither.Reset();
    grading.DynamicRange.Reset();
    EXPECT_EQ(grading.ToneMapping.Value(), Grading::Pass::Tonemapping::Neutral);
    EXPECT_EQ(grading.Dither.Value(), Grading::Pass::Dither::BlueNoise);
    EXPECT_EQ(grading.DynamicRange.Value(), Grading::Pass::DynamicRange::HDR);

    EXPECT_EQ(grading.ColorAdjustments.ColorFilter.Value(), Color::White);
    grading.ColorAdjustments.ColorFilter.SetValue(Color(0.5f, 0.5f, 0.5f));
    // Reading converts from sRGB: ((0.5 + 0.055) / 1.055) ^ 2.4 is about 0.214.
    EXPECT_NEAR(grading.ColorAdjustments.ColorFilter.Value().R, 0.214f, 0.01f) << "in linear light";
    EXPECT_EQ(grading.ColorAdjustments.ColorFilter.value, Color(0.5f, 0.5f, 0.5f)) << "stored as authored";
    EXPECT_EQ(grading.SplitToning.Shadows.Value(), Color::Gray);

    grading.ShadowsMidtonesHighlights.ShadowsEnd.SetValue(-0.2f);
    // The lower limit is applied on reading, so -0.2 reads as 0 and stays stored as -0.2.
    EXPECT_EQ(grading.ShadowsMidtonesHighlights.ShadowsEnd.Value(), 0.0f);
    EXPECT_EQ(grading.ShadowsMidtonesHighlights.ShadowsEnd.value, -0.2f);

    Counter counter(grading);
    // Holding the old curve also keeps its address in use, so the comparison after the reset
    // cannot meet a new curve at the same place.
    const std::shared_ptr<TextureCurve> master = grading.ColorCurves.Master.Value();
    grading.ColorCurves.Master.Value()->Curve = Curve::Constant(0.3f);
    grading.ChannelMixer.RedOutRedIn.SetValue(20);
    // The write to the mixer just above raised an event of its own, which must not count towards
    // the resets.
    counter.Changes = 0;
    grading.ColorCurves.Reset();
    grading.ChannelMixer.Reset();
    // Eight curves and nine mixer values, each written once.
    EXPECT_EQ(counter.Changes, 8 + 9) << "through the setters";
    EXPECT_EQ(grading.ChannelMixer.RedOutRedIn.Value(), 100.0f);
    EXPECT_NE(grading.ColorCurves.Master.Value(), master) << "a new curve";
    EXPECT_FLOAT_EQ(grading.ColorCurves.Master.Value()->Evaluate(0.25f), 0.25f);
}

TEST_F(PostProcessSettingsTest, AStoredAssetTakesItsValuesAndListensOnceLoaded) {
    const Asset<BloomSettings> bloom = LoadText<BloomSettings>(R"(
        class: BloomSettings
        Shader: shaders/blit.shader
        Iterations: 5
        Threshold: 0.8
        LensDirt: true
    )");
    EXPECT_EQ(bloom->Iterations.Value(), 5);
    EXPECT_FLOAT_EQ(bloom->Threshold.Value(), 0.8f);
    EXPECT_TRUE(bloom->LensDirt.Value());
    EXPECT_FLOAT_EQ(bloom->SoftThreshold.Value(), 0.5f) << "a default";
    EXPECT_EQ(bloom->Parameters.size(), 8u);

    const Asset<Grading> grading = LoadText<Grading>(R"(
        class: ColorGradingSettings
        LUTSize: 16
        ToneMapping: ACES
        ColorAdjustments: {Contrast: 20, ColorFilter: [1, 0.5, 0]}
        ColorCurves: {Master: {Curve: [[0, 0.1], [1, 0.9]]}, HueVsSat: {Curve: [[0.5, 0.8]]}}
    )");
    EXPECT_EQ(grading->ToneMapping.Value(), Grading::Pass::Tonemapping::ACES);
    EXPECT_EQ(grading->ColorAdjustments.Contrast.Value(), 20.0f);
    // Compares the stored colour, because Value() would return it converted to linear light.
    EXPECT_EQ(grading->ColorAdjustments.ColorFilter.value, Color(1.0f, 0.5f, 0.0f));
    EXPECT_EQ(grading->ColorAdjustments.Saturation.Value(), 0.0f);
    EXPECT_FLOAT_EQ(grading->ColorCurves.Master.Value()->Evaluate(0.0f), 0.1f);
    const TextureCurve& hueVsSat = *grading->ColorCurves.HueVsSat.Value();
    // The text gives this curve nothing but keys; fields it does not name keep what the default
    // curve had.
    EXPECT_TRUE(hueVsSat.Loop) << "kept from the defaults";
    EXPECT_EQ(hueVsSat.ZeroValue, 0.5f);

    Counter counter(*grading);
    grading->ColorAdjustments.HueShift.SetValue(30);
    EXPECT_EQ(counter.Changes, 1);

    // The look-tuning tool's way: a new asset, filled from JSON.
    const auto tuned = MakeAsset<Grading>();
    Counter tunedCounter(*tuned);
    FromJson(R"({"LUTSize": 24, "WhiteBalance": {"Temperature": -30}, "Dither": "Vlachos"})", *tuned);
    EXPECT_EQ(tuned->LUTSize.Value(), 24);
    EXPECT_EQ(tuned->WhiteBalance.Temperature.Value(), -30.0f);
    EXPECT_EQ(tuned->Dither.Value(), Grading::Pass::Dither::Vlachos);
    tuned->WhiteBalance.Tint.SetValue(3);
    // The counter has listened since before the JSON was read, so the 1 also shows that filling
    // the asset raises no event, and that it still listens afterwards.
    EXPECT_EQ(tunedCounter.Changes, 1);
    Grading copy;
    FromJson(ToJson(*tuned), copy);
    EXPECT_EQ(copy.WhiteBalance.Temperature.Value(), -30.0f);
    EXPECT_EQ(copy.Dither.Value(), Grading::Pass::Dither::Vlachos);
    // The curve was not in the JSON above, so this is the default identity after a round trip
    // through text.
    EXPECT_FLOAT_EQ(copy.ColorCurves.Master.Value()->Evaluate(0.25f), 0.25f);
}

TEST_F(PostProcessSettingsTest, ACurveBakesItsBoundsIntoAStrip) {
    // Asks for the texture on each call, so a curve marked dirty is baked again before its texel
    // is read.
    const auto texel = [](TextureCurve& curve, int x) { return curve.GetTexture()->Pixel(x, 0).R; };
    TextureCurve identity = Grading::ColorCurvesParameters::Identity();
    EXPECT_NEAR(texel(identity, 0), 0.0f, 1e-3f);
    EXPECT_NEAR(texel(identity, TextureCurve::k_Precision - 1), 1.0f, 1e-3f);
    // The samples include both ends of the range, so texel 64 stands at 64 / 127, about 0.504, and
    // not at one half.
    EXPECT_NEAR(texel(identity, 64), 64.0f / 127.0f, 1e-3f);

    TextureCurve flat = Grading::ColorCurvesParameters::Flat(true);
    EXPECT_EQ(texel(flat, 10), 0.5f);

    // A looping curve with one high key at the start: past the last key it rises again towards the first.
    TextureCurve hue(Curve{Vec2(0.1f, 1.0f), Vec2(0.5f, 0.0f)}, 0.5f, true, {0.0f, 1.0f});
    // After the key at 0.5 the next one is the first key again, a turn later at 1.1. The curve
    // climbs from 0 to 1 between them, so 0.95 lies higher than 0.7.
    EXPECT_GT(hue.Evaluate(0.95f), hue.Evaluate(0.7f));
    EXPECT_NEAR(hue.Evaluate(1.1f), 1.0f, 1e-5f);
    // Both ends are the same point of the loop, so the strip has no seam where it wraps.
    EXPECT_NEAR(hue.Evaluate(0.0f), hue.Evaluate(1.0f), 1e-5f);

    const Asset<Texture> strip = hue.GetTexture();
    // Assigning the curve does not mark it dirty, so the old strip stays in use until SetDirty is
    // called.
    hue.Curve = Curve::Constant(0.25f);
    EXPECT_EQ(texel(hue, 3), strip->Pixel(3, 0).R) << "baked again only once it is dirty";
    hue.SetDirty();
    EXPECT_EQ(texel(hue, 3), 0.25f);
}

} // namespace
} // namespace Orvo::Velmora
