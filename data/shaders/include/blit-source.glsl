// Reading the source of a blit, for shaders that cover a target; include/blit.glsl adds the usual vertex stage.
#include "include/common.glsl"
#pragma default _PPScaleOffset 1 1 0 0

uniform highp sampler2D _BlitTex;
uniform vec4 _BlitTexelSize; // 1 / width, 1 / height, width, height

varying vec2 vUv;

#ifdef VERTEX
uniform vec4 _BlitScaleOffset; // Of a blit without a material.
uniform vec4 _PPScaleOffset;   // A material's own.

// Where the source is read at this corner of the target.
vec2 BlitUv() { return (aUv * _BlitScaleOffset.xy + _BlitScaleOffset.zw) * _PPScaleOffset.xy + _PPScaleOffset.zw; }
#endif

// The source as linear light, whatever it holds.
vec4 ReadSource(vec2 uv) {
    vec4 texel = textureLod(_BlitTex, uv, 0.0);
#ifdef LINEAR_SOURCE
    return texel;
#else
    return vec4(Decode(texel.rgb), texel.a);
#endif
}

// From the way the source stores colour to the way the target does.
vec4 SourceToTarget(vec4 texel) {
#if defined(LINEAR_SOURCE) || defined(LINEAR_TO_SRGB)
    return vec4(WriteLight(texel.rgb), texel.a);
#else
    return vec4(WriteEncoded(texel.rgb), texel.a);
#endif
}
