// Marks what motion blur must leave sharp: 1 blurs, 0 stays sharp. Pass 0 fills the alpha of the whole target with
// 1; pass 1 writes 0 into a single-channel mask, and pass 2 into the alpha, where the masked objects show.
#include "include/common.glsl"
#pragma depth-write Off
#pragma depth-test LessEqual

#ifdef VERTEX
void main() { gl_Position = _ViewProjection * (Placement() * aPosition); }
#endif

#pragma pass ClearAlpha
#pragma color-mask Alpha
#pragma depth-test Always
#pragma cull Off
#ifdef FRAGMENT
void main() { oColor = vec4(1.0); }
#endif

#pragma pass Default
#ifdef FRAGMENT
void main() { oColor = vec4(0.0); }
#endif

#pragma pass AlphaBlend
#pragma color-mask Alpha
#ifdef FRAGMENT
void main() { oColor = vec4(0.0); }
#endif
