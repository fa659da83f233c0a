// Skid marks: rubber that darkens the road. The vertex colour brings the mark's strength in alpha, the tyre's
// compression in red (a lightly loaded tyre marks less) and a direction for the grain in green and blue.
#include "include/common.glsl"
#pragma queue 2890

#pragma pass Forward
#pragma blend Zero SrcColor
#pragma depth-write Off
#pragma depth-offset -2
#pragma color-mask Color
#pragma default _Opacity 0.85

varying vec4 vColor;
varying vec2 vUv;
varying vec2 vGrain;

#ifdef VERTEX
void main() {
    vColor = aColor;
    vUv = aUv;
    vGrain = (aPosition.xz + aPosition.y) * vec2(7.0, 3.0);
    gl_Position = _ViewProjection * (Placement() * aPosition);
}
#else
uniform float _Opacity;

void main() {
    // Soft at the sides of the tyre, grained along the strip.
    float across = 1.0 - abs(2.0 * vUv.x - 1.0);
    float grain = 0.85 + 0.15 * sin(dot(vGrain, vColor.gb * 2.0 - 0.5));
    float shade = _Opacity * vColor.a * (1.0 - 0.3 * vColor.r) * smoothstep(0.0, 0.35, across) * grain;
    oColor = vec4(WriteEncoded(vec3(1.0 - shade)), 1.0);
}
#endif
