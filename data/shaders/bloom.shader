// The glow of bright light. Pass 0 keeps what is brighter than the threshold while it halves the picture, 1 halves
// it again, 2 adds a smaller level onto the next larger one, which still holds its own image, and 3 lays the result
// over the scene. Each level is read in four bilinear taps, so a tap averages a box of four texels.
//
// Only the last pass is fitted onto its destination: the material's scale and offset reach every pass of the frame,
// so the others read by the point of the target they cover.
#include "include/blit-source.glsl"

varying vec2 vTargetUv;

#ifdef VERTEX
void main() {
    vUv = BlitUv();
    vTargetUv = aUv;
    gl_Position = aPosition;
}
#else
uniform vec4 _Params; // 0, the clamp, the threshold in linear light, the threshold times the knee

// The mean of the four texel-sized boxes around uv, each `reach` texels of the source away.
vec3 Box(vec2 uv, float reach) {
    vec4 offset = _BlitTexelSize.xyxy * vec4(-reach, -reach, reach, reach);
    return 0.25 * (ReadSource(uv + offset.xy).rgb + ReadSource(uv + offset.zy).rgb + ReadSource(uv + offset.xw).rgb +
                   ReadSource(uv + offset.zw).rgb);
}

// Scales a colour by how far its brightest channel rises over the threshold, with a quadratic knee below it.
vec3 Prefilter(vec3 color) {
    color = min(color, vec3(_Params.y));
    float brightness = max(color.r, max(color.g, color.b));
    float knee = _Params.w;
    float soft = clamp(brightness - _Params.z + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee + 0.00001);
    return color * (max(soft, brightness - _Params.z) / max(brightness, 0.00001));
}
#endif

#pragma pass BoxDownPrefilter
#ifdef FRAGMENT
void main() { oColor = vec4(WriteLight(Prefilter(Box(vTargetUv, 1.0))), 1.0); }
#endif

#pragma pass BoxDown
#ifdef FRAGMENT
void main() { oColor = vec4(WriteLight(Box(vTargetUv, 1.0)), 1.0); }
#endif

#pragma pass BoxUp
#pragma blend One One
#ifdef FRAGMENT
void main() { oColor = vec4(WriteLight(Box(vTargetUv, 0.5)), 0.0); }
#endif

#pragma pass ApplyBloom
#ifdef FRAGMENT
uniform highp sampler2D _SourceTex; // Of the same kind as the bloom: both are the camera's format.
uniform float _Intensity;
#ifdef ENABLE_LENS_DIRT
uniform sampler2D _LensDirtTex;
uniform float _LensDirtIntensity;
uniform vec4 _LensDirtTilingOffset; // Fits the dirt into the screen without stretching it.
#endif

void main() {
    vec4 scene = textureLod(_SourceTex, vUv, 0.0);
#ifndef LINEAR_SOURCE
    scene.rgb = Decode(scene.rgb);
#endif
    vec3 bloom = ReadSource(vUv).rgb; // Blurred enough to be read once.
    vec3 color = scene.rgb + bloom * _Intensity;
#ifdef ENABLE_LENS_DIRT
    vec3 dirt = Decode(texture(_LensDirtTex, vTargetUv * _LensDirtTilingOffset.xy + _LensDirtTilingOffset.zw).rgb);
    color += bloom * dirt * _LensDirtIntensity;
#endif
    oColor = vec4(WriteLight(color), scene.a);
}
#endif
