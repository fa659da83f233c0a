// Smooths the stairs along edges. Where the brightness round a pixel changes sharply, it takes the way the edge runs
// from the four corners of the pixel and blends the picture along it, over up to eight pixels either side; a blend
// that runs past the edge, and so leaves the brightness of the pixel's neighbourhood, is narrowed to the inner half.
// Each corner is one bilinear read, which averages the four texels round it: on a software driver every read counts,
// and this takes nine, whatever the picture. Distances are in texels of the source, which may be smaller or larger
// than the destination.
#include "include/blit.glsl"

#pragma pass FXAA
#ifdef FRAGMENT
const float EdgeThreshold = 0.125;     // The contrast, relative to the brightest corner, that makes an edge.
const float EdgeThresholdMin = 0.0312; // In the dark, a smaller change is no edge.
const float SpanMax = 8.0;             // The longest blend either side, in texels.
const float ReduceMul = 1.0 / 8.0;     // How much a bright neighbourhood shortens the blend.
const float ReduceMin = 1.0 / 128.0;

// Perceived brightness, from the encoded colour.
float Luma(vec3 texel) {
#ifdef LINEAR_SOURCE
    return sqrt(max(dot(texel, vec3(0.299, 0.587, 0.114)), 0.0));
#else
    return dot(texel, vec3(0.299, 0.587, 0.114));
#endif
}
vec3 At(vec2 uv) { return textureLod(_BlitTex, uv, 0.0).rgb; }

void main() {
    vec2 texel = _BlitTexelSize.xy;
    vec4 center = textureLod(_BlitTex, vUv, 0.0);
    float m = Luma(center.rgb);
    float nw = Luma(At(vUv + vec2(-0.5, 0.5) * texel));
    float ne = Luma(At(vUv + vec2(0.5, 0.5) * texel));
    float sw = Luma(At(vUv + vec2(-0.5, -0.5) * texel));
    float se = Luma(At(vUv + vec2(0.5, -0.5) * texel));
    float lowest = min(m, min(min(nw, ne), min(sw, se)));
    float highest = max(m, max(max(nw, ne), max(sw, se)));
    if (highest - lowest < max(EdgeThresholdMin, highest * EdgeThreshold)) {
        oColor = SourceToTarget(center);
        return;
    }

    // Across the gradient of the corners, which is along the edge.
    vec2 along = vec2(sw + se - nw - ne, nw + sw - ne - se);
    float reduce = max((nw + ne + sw + se) * 0.25 * ReduceMul, ReduceMin);
    float scale = 1.0 / (min(abs(along.x), abs(along.y)) + reduce);
    along = clamp(along * scale, -SpanMax, SpanMax) * texel;

    vec3 inner = 0.5 * (At(vUv - along / 6.0) + At(vUv + along / 6.0));
    vec3 outer = 0.5 * inner + 0.25 * (At(vUv - along * 0.5) + At(vUv + along * 0.5));
    float outerLuma = Luma(outer);
    vec3 blended = outerLuma < lowest || outerLuma > highest ? inner : outer;
    oColor = SourceToTarget(vec4(blended, center.a));
}
#endif
