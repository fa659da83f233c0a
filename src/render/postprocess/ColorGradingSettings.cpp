/*
 * Describes the grading asset for reflection and supplies the straight default curve. The three
 * enumeration parameters come first, then the parameter groups, then the asset itself, which names
 * each group as a single field.
 */
#include "render/postprocess/ColorGradingSettings.h"

namespace Orvo::Velmora {

using Grading = ColorGradingSettings;

// The empty bodies are enough: these types add no fields, only a Reset of their own, to the
// parameter they derive from.
REFLECT(ColorGradingSettings::DynamicRangeParameter, Grading::Parameter<Grading::Pass::DynamicRange>) {}
REFLECT(ColorGradingSettings::TonemappingParameter, Grading::Parameter<Grading::Pass::Tonemapping>) {}
REFLECT(ColorGradingSettings::DitherParameter, Grading::Parameter<Grading::Pass::Dither>) {}

REFLECT(ColorGradingSettings::WhiteBalanceParameters, Grading::MultiParameter) {
    FIELD(Temperature);
    FIELD(Tint);
}
REFLECT(ColorGradingSettings::SplitToningParameters, Grading::MultiParameter) {
    FIELD(Shadows);
    FIELD(Highlights);
    FIELD(Balance);
}
REFLECT(ColorGradingSettings::ShadowsMidtonesHighlightsParameters, Grading::MultiParameter) {
    FIELD(Shadows);
    FIELD(Midtones);
    FIELD(Highlights);
    FIELD(ShadowsStart);
    FIELD(ShadowsEnd);
    FIELD(HighlightsStart);
    FIELD(HighlightsEnd);
}
REFLECT(ColorGradingSettings::LiftGammaGainParameters, Grading::MultiParameter) {
    FIELD(Lift);
    FIELD(Gamma);
    FIELD(Gain);
}
REFLECT(ColorGradingSettings::ColorAdjustmentsParameters, Grading::MultiParameter) {
    FIELD(PostExposure);
    FIELD(Contrast);
    FIELD(ColorFilter);
    FIELD(HueShift);
    FIELD(Saturation);
}
REFLECT(ColorGradingSettings::ChannelMixerParameters, Grading::MultiParameter) {
    FIELD(RedOutRedIn);
    FIELD(RedOutGreenIn);
    FIELD(RedOutBlueIn);
    FIELD(GreenOutRedIn);
    FIELD(GreenOutGreenIn);
    FIELD(GreenOutBlueIn);
    FIELD(BlueOutRedIn);
    FIELD(BlueOutGreenIn);
    FIELD(BlueOutBlueIn);
}
REFLECT(ColorGradingSettings::ColorCurvesParameters, Grading::MultiParameter) {
    FIELD(Master);
    FIELD(Red);
    FIELD(Green);
    FIELD(Blue);
    FIELD(HueVsHue);
    FIELD(HueVsSat);
    FIELD(SatVsSat);
    FIELD(LumVsSat);
}

// A new parameter needs a line here, or in its group above, for reflection to list it; being a
// member is not enough.
REFLECT(ColorGradingSettings, PostProcessSettings) {
    FIELD(LUTHDRBakeShader);
    FIELD(LUTLDRBakeShader);
    FIELD(LUTSize);
    FIELD(DynamicRange);
    FIELD(ToneMapping);
    FIELD(WhiteBalance);
    FIELD(SplitToning);
    FIELD(ShadowsMidtonesHighlights);
    FIELD(LiftGammaGain);
    FIELD(ColorAdjustments);
    FIELD(ChannelMixer);
    FIELD(ColorCurves);
    FIELD(Dither);
    FIELD(BlueNoiseTexture);
}

// Two keys, (0, 0) and (1, 1), with slopes of 1 make a straight line over 0 to 1, so 0.25 comes
// out as 0.25 and the curve changes nothing.
TextureCurve ColorGradingSettings::ColorCurvesParameters::Identity() {
    return TextureCurve(Curve::FromKeys({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}), 0.0f, false,
                        {0.0f, 1.0f});
}

} // namespace Orvo::Velmora
