// Soft round puffs of smoke, dust, spray and rain. Each particle brings its colour and its fade in the vertex colour;
// the material's _BaseColor tints them all.
#include "include/common.glsl"
#pragma queue 3000

#pragma pass Forward
#pragma blend SrcAlpha OneMinusSrcAlpha
#pragma depth-write Off
#pragma cull Off
#pragma default _BaseColor 1 1 1 1
#pragma default _Softness 1

varying vec4 vColor;
varying vec2 vOffset;
#ifdef FOG
#include "include/lighting.glsl"
varying float vFog;
#endif

#ifdef VERTEX
uniform vec4 _BaseColor;

void main() {
    vColor = VertexColor() * _BaseColor;
    vOffset = 2.0 * aUv - 1.0;
    gl_Position = _ViewProjection * (Placement() * aPosition);
#ifdef FOG
    vFog = FogDepth(gl_Position);
#endif
}
#else
uniform float _Softness;

void main() {
    // 1 in the middle, 0 at the rim; a softness near 0 gives hard drops, 1 a puff.
    float edge = 1.0 - dot(vOffset, vOffset);
    float cover = clamp(edge / max(_Softness, 0.01), 0.0, 1.0);
    if (cover <= 0.0)
        discard;
    vec3 color = vColor.rgb;
#ifdef FOG
    color = ApplyFog(color, vFog);
#endif
    oColor = vec4(WriteEncoded(color), vColor.a * cover);
}
#endif
