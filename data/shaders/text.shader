// Glyphs, whose coverage is the red of their atlas.
#include "include/overlay.glsl"

#pragma pass Forward
#ifdef FRAGMENT
void main() { oColor = vec4(WriteEncoded(vColor.rgb), vColor.a * texture(_BaseMap, vUv).r); }
#endif
