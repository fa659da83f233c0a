// The base colour of a scene object, and the render state that its material may set.
#pragma default _BaseColor 1 1 1 1
#pragma default _Tiling 1 1 0 0
#pragma default _Cutoff 0.45
#pragma cull Back _Cull

uniform vec4 _BaseColor;
uniform vec4 _Tiling;
uniform float _Cutoff;

#ifdef HAS_BaseMap
uniform sampler2D _BaseMap;
varying vec2 vUv;
#endif

#ifdef VERTEX
void PassUv() {
#ifdef HAS_BaseMap
    vUv = aUv * _Tiling.xy + _Tiling.zw;
#endif
}
#else
vec4 BaseTexel() {
#ifdef HAS_BaseMap
    vec4 texel = texture(_BaseMap, vUv);
#ifdef CUTOUT
    if (texel.a < _Cutoff)
        discard;
#endif
    return texel;
#else
    return vec4(1.0);
#endif
}
#endif
