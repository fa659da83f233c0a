// A soft oval that darkens the ground. Beside a real shadow it only stands for the sky that the object hides.
#include "include/common.glsl"
#pragma queue 2900
#pragma default _Opacity 0.62

#pragma pass Forward
#pragma blend Zero SrcColor
#pragma depth-write Off
#pragma depth-offset -2
#pragma color-mask Color

varying vec2 vOffset;

#ifdef VERTEX
void main() {
    vOffset = 2.0 * aUv - 1.0;
    gl_Position = _ViewProjection * (Placement() * aPosition);
}
#else
uniform float _Opacity;

void main() {
    float shade = _Opacity * (1.0 - smoothstep(0.05, 1.0, dot(vOffset, vOffset)));
#ifdef SHADOWS
    shade *= 0.45;
#endif
    oColor = vec4(WriteEncoded(vec3(1.0 - shade)), 1.0);
}
#endif
