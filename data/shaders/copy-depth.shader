// Copies a depth texture into a depth target.
#include "include/blit.glsl"

#pragma pass CopyDepth
#pragma color-mask None
#ifdef FRAGMENT
void main() { gl_FragDepth = texelFetch(_BlitTex, ivec2(gl_FragCoord.xy), 0).r; }
#endif
