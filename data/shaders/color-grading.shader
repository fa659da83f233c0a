// Grades a picture through the look-up table that shaders/lut-bake-*.shader made, and may dither the result so that
// an eight-bit target shows no bands. "_HDR" reads the table of light, "_LDR" the one of black to white.
#include "include/blit.glsl"
#include "include/grading.glsl"

#pragma pass Grade
#ifdef FRAGMENT
uniform sampler2D _LutTex;
uniform vec4 _Lut_Params; // 1 / N^2, 1 / N, N - 1, the exposure's factor
uniform vec4 _DitherData;
#ifdef _BLUE_NOISE_DITHER
uniform highp sampler2DArray _BlueNoiseTexture;
uniform float _DitherIndex;
#endif

// Between the two slices of the strip that hold the blue on either side, each read between its four nearest texels.
vec3 LookUp(vec3 axes) {
    axes.z *= _Lut_Params.z;
    float slice = floor(axes.z);
    vec2 uv = axes.xy * _Lut_Params.z * _Lut_Params.xy + 0.5 * _Lut_Params.xy;
    uv.x += slice * _Lut_Params.y;
    return mix(texture(_LutTex, uv).rgb, texture(_LutTex, uv + vec2(_Lut_Params.y, 0.0)).rgb, axes.z - slice);
}

// Up to half a step of an eight-bit channel either way.
vec3 Dither(vec3 encoded) {
#if defined(_BLUE_NOISE_DITHER)
    float noise = texture(_BlueNoiseTexture, vec3(vUv * _DitherData.xy + _DitherData.zw, _DitherIndex)).r;
    return encoded + (noise - 0.5) / 255.0;
#elif defined(_VLACHOS_DITHER)
    vec2 pixel = floor(vUv * _DitherData.xy) + floor(_DitherData.zw * 64.0);
    vec3 noise = fract(vec3(dot(vec2(171.0, 231.0), pixel)) / vec3(103.0, 71.0, 97.0)) - 0.5;
    return encoded + noise / 255.0;
#else
    return encoded;
#endif
}

void main() {
#if defined(LINEAR_SOURCE)
    vec4 source = ReadSource(vUv);
    vec3 encoded = Encode(source.rgb * _Lut_Params.w);
#else
    vec4 source = textureLod(_BlitTex, vUv, 0.0); // Encoded already.
    vec3 encoded = source.rgb * sqrt(_Lut_Params.w);
#endif
    vec3 graded = LookUp(ToTableAxes(encoded));
    oColor = vec4(WriteEncoded(max(Dither(graded), 0.0)), source.a);
}
#endif
