// The sun's glare: a square around the sun at the far plane, so that whatever covers the sun covers its glare, lit
// with a soft glow, a faint ring and a level streak. It adds light.
#include "include/common.glsl"

#pragma pass Forward
#pragma queue 3000
#pragma blend One One
#pragma cull Off
#pragma depth-test LessEqual
#pragma depth-write Off

uniform vec4 _FlareSun;   // The sun in clip space; the half size in picture heights; the picture's aspect.
uniform vec4 _FlareColor; // Linear, and already faded.

varying vec2 vAt; // -1 to 1 across the square.

#ifdef VERTEX
void main() {
    vAt = aPosition.xy;
    vec2 halfSize = 2.0 * _FlareSun.z * vec2(1.0 / _FlareSun.w, 1.0);
    gl_Position = vec4(_FlareSun.xy + aPosition.xy * halfSize, 1.0, 1.0);
}
#else
void main() {
    float r = length(vAt);
    float glow = 0.45 * exp(-6.0 * r) + 0.12 * max(1.0 - r, 0.0);
    float ring = 0.05 * exp(-144.0 * (r - 0.62) * (r - 0.62));
    float streak = 0.35 * exp(-60.0 * abs(vAt.y)) * max(1.0 - abs(vAt.x), 0.0);
    oColor = vec4(WriteLight(_FlareColor.rgb * (glow + ring + streak)), 1.0);
}
#endif
