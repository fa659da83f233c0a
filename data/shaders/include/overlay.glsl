// The common part of the user interface's shaders. Its colours are encoded, and are blended as they are.
#include "include/common.glsl"
#pragma queue 3000
#pragma default _Color 1 1 1 1
#pragma blend SrcAlpha OneMinusSrcAlpha _SrcBlend _DstBlend
#pragma cull Off
#pragma depth-test Always
#pragma depth-write Off

uniform sampler2D _BaseMap;

varying vec2 vUv;
varying vec4 vColor;

#ifdef VERTEX
uniform vec4 _Color;

void main() {
    vUv = aUv;
    vColor = VertexColor() * _Color;
    gl_Position = _ViewProjection * (Placement() * aPosition);
}
#endif
