/*
 * Bakes the colour grading into a look-up table and maps the picture through it. OnApplySettings
 * prepares both materials, makes an empty table and marks it dirty; the next Execute bakes it, and
 * later frames only bind it and blit. HdrEnabled ties the two together: Execute compares it with
 * the camera and runs OnApplySettings again on a change. An asset must have been applied before
 * the first Execute, which uses the settings, the materials and the table without testing for
 * null.
 */
#include "render/postprocess/ColorGradingPostProcessPass.h"

#include "platform/graphics/Graphics.h"
#include "render/pipeline/RenderUtils.h"
#include "render/postprocess/ColorGradingSettings.h"
#include "render/postprocess/ColorUtils.h"
#include "render/postprocess/PostProcessContext.h"

namespace Orvo::Velmora {

REFLECT_ENUM(ColorGradingPostProcessPass::Tonemapping, None, Neutral, ACES);
REFLECT_ENUM(ColorGradingPostProcessPass::Dither, None, BlueNoise, Vlachos);
REFLECT_ENUM(ColorGradingPostProcessPass::DynamicRange, LDR, HDR);

namespace {

// The grading material's.
const ShaderId LutTexId{"_LutTex"};
// Both materials get a vector of this name, with different contents: OnApplySettings writes the
// one for the lookup, BakeLUT the one for the bake.
const ShaderId LutParamsId{"_Lut_Params"};
const ShaderId BlueNoiseTextureId{"_BlueNoiseTexture"};
const ShaderId DitherDataId{"_DitherData"};
const ShaderId DitherIndexId{"_DitherIndex"};
// The bake material's.
const ShaderId ColorBalanceId{"_ColorBalance"};
const ShaderId ColorFilterId{"_ColorFilter"};
const ShaderId ChannelMixerRedId{"_ChannelMixerRed"};
const ShaderId ChannelMixerGreenId{"_ChannelMixerGreen"};
const ShaderId ChannelMixerBlueId{"_ChannelMixerBlue"};
const ShaderId HueSatConId{"_HueSatCon"};
const ShaderId LiftId{"_Lift"};
const ShaderId GammaId{"_Gamma"};
const ShaderId GainId{"_Gain"};
const ShaderId ShadowsId{"_Shadows"};
const ShaderId MidtonesId{"_Midtones"};
const ShaderId HighlightsId{"_Highlights"};
const ShaderId ShaHiLimitsId{"_ShaHiLimits"};
const ShaderId SplitShadowsId{"_SplitShadows"};
const ShaderId SplitHighlightsId{"_SplitHighlights"};
const ShaderId CurveMasterId{"_CurveMaster"};
const ShaderId CurveRedId{"_CurveRed"};
const ShaderId CurveGreenId{"_CurveGreen"};
const ShaderId CurveBlueId{"_CurveBlue"};
const ShaderId CurveHueVsHueId{"_CurveHueVsHue"};
const ShaderId CurveHueVsSatId{"_CurveHueVsSat"};
const ShaderId CurveLumVsSatId{"_CurveLumVsSat"};
const ShaderId CurveSatVsSatId{"_CurveSatVsSat"};

constexpr std::string_view LUTBakeMessage = "LUT Baking Pass";

// A value beyond the keyword list enables nothing. A negative one turns into a huge index and
// fails the same test.
template<class Keywords, class Enum>
void EnableKeyword(Material& material, const Keywords& keywords, Enum value) {
    if (const auto index = static_cast<size_t>(value); index < keywords.size())
        material.Keywords.Enable(keywords[index]);
}

// Prefers the half-float format, then the packed one without alpha, and ends at eight bits when
// the device can render to neither.
TextureFormat TableFormat(bool hdrBake) {
    const GraphicsDeviceInfo& device = Graphics::Info();
    if (!hdrBake)
        return TextureFormat::Rgba8;
    if (device.SupportsTarget(TextureFormat::Rgba16F))
        return TextureFormat::Rgba16F;
    if (device.SupportsTarget(TextureFormat::Rg11B10F))
        return TextureFormat::Rg11B10F;
    return TextureFormat::Rgba8;
}

// Turns percentages into factors, so (100, 0, 0) becomes (1, 0, 0, 0). The last divisor is 1 to
// keep the unused component from being 0 / 0.
Vec4 ChannelMixerRow(float red, float green, float blue) {
    return Vec4(red, green, blue, 0.0f) / Vec4(100.0f, 100.0f, 100.0f, 1.0f);
}

} // namespace

const std::array<ShaderId, 3> ColorGradingPostProcessPass::ToneMappingKeywords{
    ShaderId("_TONEMAPPING_NONE"), ShaderId("_TONEMAP_NEUTRAL"), ShaderId("_TONEMAP_ACES")};
const std::array<ShaderId, 3> ColorGradingPostProcessPass::DitherKeywords{
    ShaderId("_NO_DITHER"), ShaderId("_BLUE_NOISE_DITHER"), ShaderId("_VLACHOS_DITHER")};
const std::array<ShaderId, 2> ColorGradingPostProcessPass::DynamicRangeKeywords{ShaderId("_LDR"), ShaderId("_HDR")};

// The strip is N x N texels wide, so the loop looks for the largest N whose square fits. A width
// of 2048 allows 45, as 2025 fits and 2116 does not: 64 becomes 45 and 32 stays. The search starts
// at MinLUTSize, which keeps the bounds of std::clamp in order on any device.
int ColorGradingPostProcessPass::ClampLUTSize(int size, int maxTextureSize) {
    int largest = MinLUTSize;
    while ((largest + 1) * (largest + 1) <= maxTextureSize)
        ++largest;
    return std::clamp(size, MinLUTSize, largest);
}

int ColorGradingPostProcessPass::LUTSize() const {
    const int asked = Settings->LUTSize.Value();
    const int size = ClampLUTSize(asked, Graphics::Info().MaxTextureSize);
    if (size != asked)
        Log::Warning("The colour grading '{}' asks for a table of size {}, which this device holds as {}",
                     Settings->AssetName(), asked, size);
    return size;
}

void ColorGradingPostProcessPass::OnApplySettings() {
    if (!Settings)
        return;
    const ColorGradingSettings& settings = *Settings;
    // HDR needs both the camera's permission and the asset's choice. HdrEnabled starts false, so
    // the first HDR camera makes Execute run this set-up again.
    const bool hdrBake = HdrEnabled && settings.DynamicRange.Value() == DynamicRange::HDR;
    SetupBakeMaterial(hdrBake);
    LUTFormat = TableFormat(hdrBake);
    SetupGradingMaterial();

    const int size = LUTSize();
    // Replaces the table even when its size and format are unchanged. The new one has no contents
    // yet, hence the dirty mark below.
    LUTRenderTexture = MakeAsset<RenderTexture>(RenderTextureDescriptor{size * size, size, LUTFormat});
    LUTRenderTexture->Filter = FilterMode::Bilinear;
    LUTRenderTexture->SetAssetName("Colour Grading Table");
    IsLUTDirty = true;

    const auto n = static_cast<float>(size);
    // For size 32 this is (1/1024, 1/32, 31, exposure). Exposure is kept out of the table and
    // doubles with each EV: 0 gives 1, 1 gives 2 and -1 gives 0.5.
    ColorGradingMaterial->Values.SetVector(
        LutParamsId, {1.0f / (n * n), 1.0f / n, n - 1.0f, std::exp2(settings.ColorAdjustments.PostExposure.Value())});
}

void ColorGradingPostProcessPass::SetupBakeMaterial(bool hdrBake) {
    const ColorGradingSettings& settings = *Settings;
    const Asset<Shader>& shader = hdrBake ? settings.LUTHDRBakeShader : settings.LUTLDRBakeShader;
    // The LDR and HDR bakes have their own shaders, so a switch between them needs a new material.
    // Otherwise the old one is kept and only its keywords are set afresh.
    if (!LUTBakeMaterial || LUTBakeMaterial->Shader != shader) {
        LUTBakeMaterial = MakeAsset<Material>(shader);
        LUTBakeMaterial->SetAssetName("Colour Grading Bake");
    }
    RenderUtils::DisableAllKeywords(*LUTBakeMaterial);
    EnableKeyword(*LUTBakeMaterial, ToneMappingKeywords, settings.ToneMapping.Value());
}

void ColorGradingPostProcessPass::SetupGradingMaterial() {
    const ColorGradingSettings& settings = *Settings;
    if (!ColorGradingMaterial) {
        ColorGradingMaterial = MakeAsset<Material>(settings.Shader);
        ColorGradingMaterial->SetAssetName("Colour Grading");
    }
    Material& material = *ColorGradingMaterial;
    RenderUtils::DisableAllKeywords(material);
    // A camera without HDR gets an eight-bit table of the range up to white, whatever the asset asks for.
    const bool hdr = settings.DynamicRange.Value() == DynamicRange::HDR && HdrEnabled;
    material.Keywords.Enable(DynamicRangeKeywords[hdr ? 1 : 0]);
    switch (settings.Dither.Value()) {
    case Dither::BlueNoise:
        // Without a noise texture no dither keyword is enabled, and the grading goes on.
        if (const Asset<Texture> noise = settings.BlueNoiseTexture.Value()) {
            material.Values.SetTexture(BlueNoiseTextureId, noise);
            EnableKeyword(material, DitherKeywords, Dither::BlueNoise);
        } else {
            Log::Warning("Can't Dither cause blue noise texture is null!");
        }
        break;
    case Dither::Vlachos: EnableKeyword(material, DitherKeywords, Dither::Vlachos); break;
    case Dither::None: break;
    }
    // The bake material gets the same keyword, so both shaders work with the same tone mapping
    // choice.
    EnableKeyword(material, ToneMappingKeywords, settings.ToneMapping.Value());
}

void ColorGradingPostProcessPass::Execute(PostProcessContext& context) {
    const ProfilingScope scope = context.BeginProfile(GetPassType());
    // Has to come before the dither data and the bake, because it can replace the table and the
    // bake material and marks the table dirty.
    if (const bool hdr = context.RenderingData().Camera.IsHdr; hdr != HdrEnabled) {
        HdrEnabled = hdr;
        OnApplySettings();
    }
    SetDitherData(context);
    if (IsLUTDirty)
        BakeLUT(context);
    // Bound on every execution, since OnApplySettings may have put a new table in place of the
    // last.
    ColorGradingMaterial->Values.SetTexture(LutTexId, LUTRenderTexture);
    context.BlitSourceToDestination(ColorGradingMaterial, AllPasses);
}

// Runs on every execution, baked table or not, so that fresh random numbers vary the dither from
// frame to frame.
void ColorGradingPostProcessPass::SetDitherData(const PostProcessContext& context) {
    const CameraData& camera = context.RenderingData().Camera;
    const auto width = static_cast<float>(camera.PixelWidth), height = static_cast<float>(camera.PixelHeight);
    Material& material = *ColorGradingMaterial;
    switch (Settings->Dither.Value()) {
    case Dither::Vlachos:
        material.Values.SetVector(DitherDataId, {width, height, m_random.Value(), m_random.Value()});
        break;
    case Dither::BlueNoise:
        if (const Asset<Texture> noise = Settings->BlueNoiseTexture.Value()) {
            // Steps to the next layer and wraps: four layers give 1, 2, 3, 0. The floor of 1 keeps
            // the remainder from dividing by zero.
            DitherIndex = (DitherIndex + 1) % std::max(noise->LayerCount(), 1);
            // The first two numbers are how often the noise fits across the picture, so a width of
            // 1920 over noise 64 wide gives 30.
            material.Values.SetVector(DitherDataId, {width / static_cast<float>(noise->Width()),
                                                     height / static_cast<float>(noise->Height()), m_random.Value(),
                                                     m_random.Value()});
            material.Values.SetInt(DitherIndexId, DitherIndex);
        }
        break;
    case Dither::None: break;
    }
}

// Copies the grading values to the bake material and draws the table once. A value changed
// afterwards reaches the table only when OnApplySettings marks it dirty again.
void ColorGradingPostProcessPass::BakeLUT(PostProcessContext& context) {
    Log::Info("{}", LUTBakeMessage);
    IsLUTDirty = false;
    ColorGradingSettings& settings = *Settings;
    ShaderValues& values = LUTBakeMaterial->Values;

    // Taken from the table and not from the asset, whose size may have been clamped.
    const auto n = static_cast<float>(LUTRenderTexture->Height());
    // For size 32 this is 32, half a texel across (0.5/1024), half a texel down (1/64), and 32/31,
    // which stretches 0 to 31/32 over the full 0 to 1. MinLUTSize keeps n - 1 above zero.
    values.SetVector(LutParamsId, {n, 0.5f / (n * n), 0.5f / n, n / (n - 1.0f)});
    const auto& balance = settings.WhiteBalance;
    values.SetVector(ColorBalanceId,
                     Vec4(ColorUtils::ColorBalanceToLMSCoeffs(balance.Temperature.Value(), balance.Tint.Value()), 0));
    // The parameter gives linear light already; it is converted once more, as the look was tuned.
    values.SetColor(ColorFilterId, settings.ColorAdjustments.ColorFilter.Value().ToLinear());
    const auto& mixer = settings.ChannelMixer;
    values.SetVector(ChannelMixerRedId, ChannelMixerRow(mixer.RedOutRedIn.Value(), mixer.RedOutGreenIn.Value(),
                                                        mixer.RedOutBlueIn.Value()));
    values.SetVector(ChannelMixerGreenId, ChannelMixerRow(mixer.GreenOutRedIn.Value(), mixer.GreenOutGreenIn.Value(),
                                                          mixer.GreenOutBlueIn.Value()));
    values.SetVector(ChannelMixerBlueId, ChannelMixerRow(mixer.BlueOutRedIn.Value(), mixer.BlueOutGreenIn.Value(),
                                                         mixer.BlueOutBlueIn.Value()));
    const auto& adjustments = settings.ColorAdjustments;
    // Hue goes from degrees to turns, so 180 becomes 0.5. Saturation and contrast become factors
    // around 1: -100 gives 0, 0 gives 1 and 100 gives 2.
    values.SetVector(HueSatConId,
                     {adjustments.HueShift.Value() / 360.0f, adjustments.Saturation.Value() / 100.0f + 1.0f,
                      adjustments.Contrast.Value() / 100.0f + 1.0f, 0.0f});

    const auto& lgg = settings.LiftGammaGain;
    const auto [lift, gamma, gain] =
        ColorUtils::PrepareLiftGammaGain(lgg.Lift.Value(), lgg.Gamma.Value(), lgg.Gain.Value());
    values.SetVector(LiftId, lift);
    values.SetVector(GammaId, gamma);
    values.SetVector(GainId, gain);
    const auto& smh = settings.ShadowsMidtonesHighlights;
    const auto [shadows, midtones, highlights] =
        ColorUtils::PrepareShadowsMidtonesHighlights(smh.Shadows.Value(), smh.Midtones.Value(), smh.Highlights.Value());
    values.SetVector(ShadowsId, shadows);
    values.SetVector(MidtonesId, midtones);
    values.SetVector(HighlightsId, highlights);
    values.SetVector(ShaHiLimitsId, {smh.ShadowsStart.Value(), smh.ShadowsEnd.Value(), smh.HighlightsStart.Value(),
                                     smh.HighlightsEnd.Value()});
    const auto& split = settings.SplitToning;
    const auto [splitShadows, splitHighlights] =
        ColorUtils::PrepareSplitToning(split.Shadows.Value(), split.Highlights.Value(), split.Balance.Value());
    values.SetVector(SplitShadowsId, splitShadows);
    values.SetVector(SplitHighlightsId, splitHighlights);

    auto& curves = settings.ColorCurves;
    const std::pair<const ShaderId&, ColorGradingSettings::TextureCurveParameter&> curveProperties[] = {
        {CurveMasterId, curves.Master},     {CurveRedId, curves.Red},           {CurveGreenId, curves.Green},
        {CurveBlueId, curves.Blue},         {CurveHueVsHueId, curves.HueVsHue}, {CurveHueVsSatId, curves.HueVsSat},
        {CurveLumVsSatId, curves.LumVsSat}, {CurveSatVsSatId, curves.SatVsSat}};
    // A parameter without a curve binds black, so its slot does not keep the texture of an earlier
    // bake.
    for (const auto& [property, curve] : curveProperties)
        values.SetTexture(property, curve.Value() ? curve.Value()->GetTexture() : Texture::Black());

    CommandBuffer& buffer = context.CommandBuffer();
    buffer.Blit(LUTRenderTexture, LUTRenderTexture, LUTBakeMaterial, 0);
    // The bake drew into the table, so the picture is made the target again for what follows.
    buffer.SetTarget(context.Source);
}

// The materials are left alone here. OnApplySettings has to make a new table before Execute runs
// again.
void ColorGradingPostProcessPass::Dispose() {
    PostProcessPass::Dispose();
    LUTRenderTexture = nullptr;
}

} // namespace Orvo::Velmora
