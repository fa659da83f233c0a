// The common part of shaders that cover a target: the vertex stage, and reading the source.
#include "include/blit-source.glsl"

#ifdef VERTEX
void main() {
    vUv = BlitUv();
    gl_Position = aPosition;
}
#endif
