// A pass that writes depth alone. Only a cut-out needs its texture for that.
#pragma color-mask None
#pragma cull Back _Cull

#ifdef CUTOUT
uniform vec4 _Tiling;
uniform float _Cutoff;
uniform sampler2D _BaseMap;
varying vec2 vUv;
#endif

#ifdef VERTEX
void main() {
#ifdef CUTOUT
    vUv = aUv * _Tiling.xy + _Tiling.zw;
#endif
    gl_Position = _ViewProjection * (Placement() * aPosition);
}
#else
void main() {
#ifdef CUTOUT
    if (texture(_BaseMap, vUv).a < _Cutoff)
        discard;
#endif
}
#endif
