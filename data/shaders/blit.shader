// Copies a picture, converting between linear and encoded colour where the two targets differ.
#include "include/blit.glsl"

#pragma pass Copy
#ifdef FRAGMENT
void main() { oColor = SourceToTarget(textureLod(_BlitTex, vUv, 0.0)); }
#endif
