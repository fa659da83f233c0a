// Bakes a colour grading into the texels of its look-up table (include/grading.glsl), one texel a colour.
//
// In order: white balance, colour filter and channel mixer on light; contrast, lift, gamma and gain and split toning
// on encoded colour; shadows, midtones and highlights, hue and saturation with their curves, and tone mapping on
// light; then the master and channel curves on encoded colour. At their defaults all of them leave a colour as it is.
#include "include/blit.glsl"
#include "include/grading.glsl"

#pragma pass Bake
#ifdef FRAGMENT
uniform vec4 _Lut_Params; // N, half a texel across the strip, half a texel up it, N / (N - 1)
uniform vec4 _ColorBalance; // LMS gains
uniform vec4 _ColorFilter;
uniform vec4 _ChannelMixerRed;
uniform vec4 _ChannelMixerGreen;
uniform vec4 _ChannelMixerBlue;
uniform vec4 _HueSatCon; // hue shift in turns, saturation, contrast
uniform vec4 _Lift;
uniform vec4 _Gamma;
uniform vec4 _Gain;
uniform vec4 _Shadows;
uniform vec4 _Midtones;
uniform vec4 _Highlights;
uniform vec4 _ShaHiLimits; // shadows start and end, highlights start and end
uniform vec4 _SplitShadows; // colour, and the balance in w
uniform vec4 _SplitHighlights;
uniform sampler2D _CurveMaster;
uniform sampler2D _CurveRed;
uniform sampler2D _CurveGreen;
uniform sampler2D _CurveBlue;
uniform sampler2D _CurveHueVsHue;
uniform sampler2D _CurveHueVsSat;
uniform sampler2D _CurveLumVsSat;
uniform sampler2D _CurveSatVsSat;

const vec3 LumaWeights = vec3(0.2126, 0.7152, 0.0722);
const float EncodedMidGrey = 0.4242641; // Of 18% grey.
// From linear light to the eye's cone responses, and back; written by rows, so they multiply a row vector.
const mat3 LinearToLms = mat3(0.3904725, 0.5499044, 0.0089016, 0.0709259, 0.9631074, 0.0013581, 0.0231427, 0.1280122,
                              0.9360519);
const mat3 LmsToLinear = mat3(2.8583111, -1.6287080, -0.0248187, -0.2104348, 1.1584149, 0.0003205, -0.0418895,
                              -0.1181543, 1.0688866);

// The colour of the strip's texel under the fragment, in the table's axes.
vec3 StripColor(vec2 uv) {
    uv -= _Lut_Params.yz;
    vec3 axes;
    axes.r = fract(uv.x * _Lut_Params.x);
    axes.b = uv.x - axes.r / _Lut_Params.x;
    axes.g = uv.y;
    return axes * _Lut_Params.w;
}

// Texels of the baked curves lie at 0, 1 / 127, ... 1.
float CurveAt(sampler2D curve, float t) { return texture(curve, vec2(clamp(t, 0.0, 1.0) * 0.9921875 + 0.00390625, 0.5)).r; }

// A 0..1 curve that goes on as the identity's slope outside that range, so that it never clips light above white.
float OpenCurve(sampler2D curve, float x) { return CurveAt(curve, x) + max(x - 1.0, 0.0) + min(x, 0.0); }

vec3 RgbToHsv(vec3 c) {
    vec4 k = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
    vec4 p = mix(vec4(c.bg, k.wz), vec4(c.gb, k.xy), step(c.b, c.g));
    vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));
    float d = q.x - min(q.w, q.y);
    float e = 1.0e-6;
    return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + e)), d / (q.x + e), q.x);
}

vec3 HsvToRgb(vec3 c) {
    vec3 p = abs(fract(c.xxx + vec3(1.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0);
    return c.z * mix(vec3(1.0), clamp(p - 1.0, 0.0, 1.0), c.y);
}

// Soft light: a blend colour of one half leaves the base as it is.
vec3 SoftLight(vec3 base, vec3 blend) { return (1.0 - 2.0 * blend) * base * base + 2.0 * blend * base; }

vec3 ToneMap(vec3 light) {
#if defined(_TONEMAP_ACES)
    // A fit of the film-like curve: a toe, a long shoulder, white at about 11.
    vec3 x = light * 0.6;
    return clamp(x * (2.51 * x + 0.03) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
#elif defined(_TONEMAP_NEUTRAL)
    // Linear up to a knee, then a shoulder that nears white without reaching it and keeps the slope at the knee.
    const float knee = 0.75;
    vec3 over = max(light - knee, 0.0) / (1.0 - knee);
    return min(light, vec3(knee)) + (1.0 - knee) * over / (1.0 + over);
#else
    return light;
#endif
}

vec3 EncodeSigned(vec3 light) { return sign(light) * sqrt(abs(light)); }
vec3 DecodeSigned(vec3 encoded) { return sign(encoded) * encoded * encoded; }

vec3 Grade(vec3 light) {
    light = (_ColorBalance.xyz * (light * LinearToLms)) * LmsToLinear;
    light *= _ColorFilter.rgb;
    light = vec3(dot(light, _ChannelMixerRed.xyz), dot(light, _ChannelMixerGreen.xyz), dot(light, _ChannelMixerBlue.xyz));

    vec3 encoded = EncodeSigned(light);
    encoded = (encoded - EncodedMidGrey) * _HueSatCon.z + EncodedMidGrey;
    encoded = _Gain.rgb * (encoded + _Lift.rgb * (1.0 - encoded));
    encoded = sign(encoded) * pow(abs(encoded), _Gamma.rgb);
    float balance = clamp(dot(clamp(encoded, 0.0, 1.0), LumaWeights) + _SplitShadows.w, 0.0, 1.0);
    vec3 unit = clamp(encoded, 0.0, 1.0);
    encoded += (SoftLight(unit, _SplitShadows.rgb) - unit) * (1.0 - balance);
    unit = clamp(encoded, 0.0, 1.0);
    encoded += (SoftLight(unit, _SplitHighlights.rgb) - unit) * balance;
    light = DecodeSigned(encoded);

    float luma = sqrt(max(dot(light, LumaWeights), 0.0));
    float shadows = 1.0 - smoothstep(_ShaHiLimits.x, _ShaHiLimits.y, luma);
    float highlights = smoothstep(_ShaHiLimits.z, _ShaHiLimits.w, luma);
    float midtones = 1.0 - shadows - highlights;
    light *= _Shadows.rgb * shadows + _Midtones.rgb * midtones + _Highlights.rgb * highlights;

    vec3 hsv = RgbToHsv(clamp(EncodeSigned(light), 0.0, 1.0));
    float hue = fract(hsv.x + _HueSatCon.x + CurveAt(_CurveHueVsHue, hsv.x) - 0.5);
    float saturation = _HueSatCon.y * 2.0 * CurveAt(_CurveHueVsSat, hsv.x) * 2.0 * CurveAt(_CurveSatVsSat, hsv.y) *
                       2.0 * CurveAt(_CurveLumVsSat, luma);
    if (hue != hsv.x) {
        vec3 shifted = HsvToRgb(vec3(hue, hsv.yz));
        vec3 above = max(EncodeSigned(light) - 1.0, 0.0); // What HSV cannot hold goes back on unchanged.
        light = DecodeSigned(shifted + above);
    }
    float weight = dot(light, LumaWeights);
    light = weight + (light - weight) * saturation;

    light = ToneMap(light);

    encoded = EncodeSigned(light);
    encoded = vec3(OpenCurve(_CurveMaster, encoded.r), OpenCurve(_CurveMaster, encoded.g),
                   OpenCurve(_CurveMaster, encoded.b));
    return vec3(OpenCurve(_CurveRed, encoded.r), OpenCurve(_CurveGreen, encoded.g), OpenCurve(_CurveBlue, encoded.b));
}

void main() {
    vec3 encoded = FromTableAxes(StripColor(vUv));
    oColor = vec4(max(Grade(encoded * encoded), 0.0), 1.0);
}
#endif
