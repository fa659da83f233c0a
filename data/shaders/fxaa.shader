// Smooths the stairs along edges. Where the brightness round a pixel changes sharply, it tells whether the edge runs
// across or along, follows it both ways to its ends, and reads the picture moved across the edge by the share of the
// pixel that the edge covers nearer its closer end. A lone bright or dark pixel is blended with its neighbours too.
// Distances are in texels of the source, which may be smaller or larger than the destination.
#include "include/blit.glsl"

#pragma pass FXAA
#ifdef FRAGMENT
const float EdgeThreshold = 0.125;       // The contrast, relative to the brightest neighbour, that makes an edge.
const float EdgeThresholdMin = 0.0312;   // In the dark, a smaller change is no edge.
const float SubpixelBlending = 0.75;
const int SearchSteps = 6;
const float StepGrowth[6] = float[](1.0, 1.5, 2.0, 2.0, 4.0, 8.0);

// Perceived brightness, from the encoded colour.
float Luma(vec3 texel) {
#ifdef LINEAR_SOURCE
    return sqrt(max(dot(texel, vec3(0.299, 0.587, 0.114)), 0.0));
#else
    return dot(texel, vec3(0.299, 0.587, 0.114));
#endif
}
// Between texels, as bilinear filtering blends them.
float LumaAt(vec2 uv) { return Luma(textureLod(_BlitTex, uv, 0.0).rgb); }
// Of one texel, which is far cheaper to read unfiltered on a software driver.
float LumaOf(ivec2 texel, ivec2 last) { return Luma(texelFetch(_BlitTex, clamp(texel, ivec2(0), last), 0).rgb); }

void main() {
    vec2 texel = _BlitTexelSize.xy;
    ivec2 last = ivec2(_BlitTexelSize.zw) - 1;
    ivec2 here = clamp(ivec2(vUv * _BlitTexelSize.zw), ivec2(0), last);
    float m = LumaOf(here, last);
    float n = LumaOf(here + ivec2(0, 1), last);
    float s = LumaOf(here - ivec2(0, 1), last);
    float e = LumaOf(here + ivec2(1, 0), last);
    float w = LumaOf(here - ivec2(1, 0), last);
    float highest = max(m, max(max(n, s), max(e, w)));
    float range = highest - min(m, min(min(n, s), min(e, w)));
    vec4 center = textureLod(_BlitTex, vUv, 0.0);
    if (range < max(EdgeThresholdMin, highest * EdgeThreshold)) {
        oColor = SourceToTarget(center);
        return;
    }

    float ne = LumaOf(here + ivec2(1, 1), last);
    float sw = LumaOf(here - ivec2(1, 1), last);
    float nw = LumaOf(here + ivec2(-1, 1), last);
    float se = LumaOf(here + ivec2(1, -1), last);

    // An edge that runs across the picture changes the brightness from south to north.
    float across = 2.0 * abs(n + s - 2.0 * m) + abs(nw + sw - 2.0 * w) + abs(ne + se - 2.0 * e);
    float along = 2.0 * abs(e + w - 2.0 * m) + abs(nw + ne - 2.0 * n) + abs(sw + se - 2.0 * s);
    bool isAcross = across >= along;

    // The side of the pixel where the brightness changes most.
    float toward = isAcross ? texel.y : texel.x;
    float lower = isAcross ? s : w;
    float upper = isAcross ? n : e;
    float lowerGradient = abs(lower - m), upperGradient = abs(upper - m);
    float opposite = upper;
    if (lowerGradient >= upperGradient) {
        toward = -toward;
        opposite = lower;
    }
    float edgeLuma = 0.5 * (opposite + m);
    float enough = 0.25 * max(lowerGradient, upperGradient);

    // Walk along the edge, half a pixel over, until the brightness there leaves the edge's.
    vec2 middle = (vec2(here) + 0.5) * texel;
    vec2 onEdge = middle + (isAcross ? vec2(0.0, 0.5 * toward) : vec2(0.5 * toward, 0.0));
    vec2 stride = isAcross ? vec2(texel.x, 0.0) : vec2(0.0, texel.y);
    vec2 back = onEdge - stride, ahead = onEdge + stride;
    float backLuma = LumaAt(back) - edgeLuma, aheadLuma = LumaAt(ahead) - edgeLuma;
    bool backDone = abs(backLuma) >= enough, aheadDone = abs(aheadLuma) >= enough;
    for (int i = 0; i < SearchSteps && !(backDone && aheadDone); ++i) {
        if (!backDone) {
            back -= stride * StepGrowth[i];
            backLuma = LumaAt(back) - edgeLuma;
            backDone = abs(backLuma) >= enough;
        }
        if (!aheadDone) {
            ahead += stride * StepGrowth[i];
            aheadLuma = LumaAt(ahead) - edgeLuma;
            aheadDone = abs(aheadLuma) >= enough;
        }
    }

    float backDistance = isAcross ? middle.x - back.x : middle.y - back.y;
    float aheadDistance = isAcross ? ahead.x - middle.x : ahead.y - middle.y;
    bool backIsNearer = backDistance < aheadDistance;
    float edgeOffset = 0.5 - min(backDistance, aheadDistance) / (backDistance + aheadDistance);
    // Only where the brightness at the nearer end turns the way that the pixel's does is the pixel on the far side.
    bool darker = m < edgeLuma;
    if (((backIsNearer ? backLuma : aheadLuma) < 0.0) == darker)
        edgeOffset = 0.0;

    float neighbours = (2.0 * (n + s + e + w) + ne + nw + se + sw) / 12.0;
    float lone = clamp(abs(neighbours - m) / range, 0.0, 1.0);
    lone = (3.0 - 2.0 * lone) * lone * lone;
    float offset = max(edgeOffset, lone * lone * SubpixelBlending);

    vec2 uv = vUv + (isAcross ? vec2(0.0, offset * toward) : vec2(offset * toward, 0.0));
    oColor = SourceToTarget(vec4(textureLod(_BlitTex, uv, 0.0).rgb, center.a));
}
#endif
