// The look of the picture: white balance, toning, the three ranges, lift, gamma and gain, the usual adjustments, a
// channel mixer and curves, which ColorGradingPostProcessPass bakes into a look-up table.
#pragma once

#include "render/postprocess/ColorGradingPostProcessPass.h"
#include "render/postprocess/PostProcessSettings.h"

namespace Orvo::Velmora {

// Only stores the authored values. The pass reads them when the asset is applied and while it
// bakes, so a changed value reaches the table after the next OnApplySettings; Dither and its noise
// texture are also read on every execution. Each group is a type of its own and can be reset
// alone.
class ColorGradingSettings final : public PostProcessSettings {
public:
    using Pass = ColorGradingPostProcessPass;

    /// Reset gives HDR, like the constructed default.
    class DynamicRangeParameter final : public Parameter<Pass::DynamicRange> {
    public:
        using Parameter::Parameter;
        void Reset() { SetValue(Pass::DynamicRange::HDR); }
    };
    /// Reset gives Neutral, unlike the constructed default.
    class TonemappingParameter final : public Parameter<Pass::Tonemapping> {
    public:
        using Parameter::Parameter;
        void Reset() { SetValue(Pass::Tonemapping::Neutral); }
    };
    /// Reset gives BlueNoise, unlike the constructed default.
    class DitherParameter final : public Parameter<Pass::Dither> {
    public:
        using Parameter::Parameter;
        void Reset() { SetValue(Pass::Dither::BlueNoise); }
    };

    // Each group's Reset writes its defaults back through the members' setters.
    class WhiteBalanceParameters final : public MultiParameter {
    public:
        // Takes the values from a freshly built group, so the initialisers below stay the one
        // place that holds the defaults.
        void Reset() { ResetFrom(WhiteBalanceParameters()); }

        // Converted together with Tint into coefficients for the LMS colour space when the table
        // is baked.
        FloatParameter Temperature{0.0f, ParameterRangeAttribute{-100, 100}};
        FloatParameter Tint{0.0f, ParameterRangeAttribute{-100, 100}};
    };
    // The bake hands all three values to ColorUtils::PrepareSplitToning, which returns one vector
    // for the shadows and one for the highlights.
    class SplitToningParameters final : public MultiParameter {
    public:
        void Reset() { ResetFrom(SplitToningParameters()); }

        ColorParameter Shadows{Color::Gray, false};
        ColorParameter Highlights{Color::Gray, false};
        FloatParameter Balance{0.0f, ParameterRangeAttribute{-100, 100}};
    };
    // The three colour vectors are prepared by ColorUtils before the bake, while the four limits
    // reach the shader as they stand.
    class ShadowsMidtonesHighlightsParameters final : public MultiParameter {
    public:
        void Reset() { ResetFrom(ShadowsMidtonesHighlightsParameters()); }

        VectorParameter Shadows{Vec4(1, 1, 1, 0)};
        VectorParameter Midtones{Vec4(1, 1, 1, 0)};
        VectorParameter Highlights{Vec4(1, 1, 1, 0)};
        // By default the shadows' limits are 0 and 0.3 and the highlights' are 0.55 and 1, which
        // leaves a gap between the two ranges.
        MinFloatParameter ShadowsStart{0.0f, 0.0f};
        MinFloatParameter ShadowsEnd{0.3f, 0.0f};
        MinFloatParameter HighlightsStart{0.55f, 0.0f};
        MinFloatParameter HighlightsEnd{1.0f, 0.0f};
    };
    // The three vectors are prepared in one call to ColorUtils, so the shader does not see the
    // numbers as authored.
    class LiftGammaGainParameters final : public MultiParameter {
    public:
        void Reset() { ResetFrom(LiftGammaGainParameters()); }

        VectorParameter Lift{Vec4(1, 1, 1, 0)};
        VectorParameter Gamma{Vec4(1, 1, 1, 0)};
        VectorParameter Gain{Vec4(1, 1, 1, 0)};
    };
    class ColorAdjustmentsParameters final : public MultiParameter {
    public:
        void Reset() { ResetFrom(ColorAdjustmentsParameters()); }

        // Goes to the grading material as a power of two and is not part of the table.
        FloatParameter PostExposure{0.0f}; ///< In EV.
        FloatParameter Contrast{0.0f, ParameterRangeAttribute{-100, 100}};
        ColorParameter ColorFilter{Color::White, true};
        FloatParameter HueShift{0.0f, ParameterRangeAttribute{-180, 180}}; ///< In degrees.
        FloatParameter Saturation{0.0f, ParameterRangeAttribute{-100, 100}};
    };
    // The defaults form an identity matrix. Setting RedOutGreenIn to 50 makes the red row (1, 0.5,
    // 0); nothing here forces a row to add up to 100.
    class ChannelMixerParameters final : public MultiParameter {
    public:
        void Reset() { ResetFrom(ChannelMixerParameters()); }

        // Percentages of each input channel in each output channel.
        FloatParameter RedOutRedIn{100.0f, ParameterRangeAttribute{-200, 200}};
        FloatParameter RedOutGreenIn{0.0f, ParameterRangeAttribute{-200, 200}};
        FloatParameter RedOutBlueIn{0.0f, ParameterRangeAttribute{-200, 200}};
        FloatParameter GreenOutRedIn{0.0f, ParameterRangeAttribute{-200, 200}};
        FloatParameter GreenOutGreenIn{100.0f, ParameterRangeAttribute{-200, 200}};
        FloatParameter GreenOutBlueIn{0.0f, ParameterRangeAttribute{-200, 200}};
        FloatParameter BlueOutRedIn{0.0f, ParameterRangeAttribute{-200, 200}};
        FloatParameter BlueOutGreenIn{0.0f, ParameterRangeAttribute{-200, 200}};
        FloatParameter BlueOutBlueIn{100.0f, ParameterRangeAttribute{-200, 200}};
    };
    // Master, Red, Green and Blue start as a line that maps a value to itself. The other curves
    // start flat at 0.5.
    class ColorCurvesParameters final : public MultiParameter {
    public:
        /// Builds new curves.
        void Reset() { ResetFrom(ColorCurvesParameters()); }

        static TextureCurve Identity();
        // Without keys the curve gives 0.5 everywhere. Looping suits curves over hue, where 0 and
        // 1 are the same colour.
        static TextureCurve Flat(bool loop) { return TextureCurve({}, 0.5f, loop, {0.0f, 1.0f}); }

        TextureCurveParameter Master{Identity()};
        TextureCurveParameter Red{Identity()};
        TextureCurveParameter Green{Identity()};
        TextureCurveParameter Blue{Identity()};
        TextureCurveParameter HueVsHue{Flat(true)};
        TextureCurveParameter HueVsSat{Flat(true)};
        // Saturation and luminance have two distinct ends, so these curves do not loop.
        TextureCurveParameter SatVsSat{Flat(false)};
        TextureCurveParameter LumVsSat{Flat(false)};
    };

    // The body runs after the members below are built, so OnEnable finds the parameters in place.
    ColorGradingSettings() { OnEnable(); }

    // Used when both the camera and the asset allow HDR; otherwise the bake takes the LDR shader.
    // The Shader used for the grading blit is a separate one.
    Asset<Platform::Shader> LUTHDRBakeShader;
    Asset<Platform::Shader> LUTLDRBakeShader;
    // The default makes a strip of 1024 x 32 texels. ClampLUTSize lowers the size on a device
    // whose textures are too narrow for it.
    IntParameter LUTSize{32}; ///< The table is LUTSize cubed, laid out as a strip of LUTSize squared by LUTSize.
    DynamicRangeParameter DynamicRange{Pass::DynamicRange::HDR};
    TonemappingParameter ToneMapping{Pass::Tonemapping::None};
    WhiteBalanceParameters WhiteBalance;
    SplitToningParameters SplitToning;
    ShadowsMidtonesHighlightsParameters ShadowsMidtonesHighlights;
    LiftGammaGainParameters LiftGammaGain;
    ColorAdjustmentsParameters ColorAdjustments;
    ChannelMixerParameters ChannelMixer;
    ColorCurvesParameters ColorCurves;
    // With None the pass enables no dither keyword and writes no dither data.
    DitherParameter Dither{Pass::Dither::None};
    // Needed for BlueNoise only. Each execution moves on to the next layer of the array, and an
    // empty parameter leaves the dither keyword off.
    Texture2DArrayParameter BlueNoiseTexture;
};

} // namespace Orvo::Velmora
