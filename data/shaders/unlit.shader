// Scene objects that keep their own colour: lamps, markers, sprites and lines. _Glow brightens them beyond white.
#include "include/common.glsl"

#pragma pass Forward
#pragma tag SRPDefaultUnlit
#pragma blend One Zero _SrcBlend _DstBlend
#pragma depth-write On _ZWrite
#pragma depth-offset 0 _DepthOffset
#pragma default _Glow 1
#include "include/surface.glsl"

varying vec4 vColor;
#ifdef FOG
#include "include/lighting.glsl"
varying float vFog;
#endif

#ifdef VERTEX
uniform float _Glow;

void main() {
    vColor = VertexColor() * _BaseColor * vec4(Encode(vec3(_Glow)), 1.0);
    PassUv();
    gl_Position = _ViewProjection * (Placement() * aPosition);
#ifdef FOG
    vFog = FogDepth(gl_Position);
#endif
}
#else
void main() {
    vec4 color = vColor * BaseTexel();
#ifdef FOG
    color.rgb = ApplyFog(color.rgb, vFog);
#endif
    oColor = vec4(WriteEncoded(color.rgb), color.a);
}
#endif

#pragma pass DepthOnly
#include "include/depth.glsl"
