// Scene objects under the sun and the sky.
#include "include/common.glsl"

#pragma pass Forward
#pragma tag UniversalForward
#pragma blend One Zero _SrcBlend _DstBlend
#pragma depth-write On _ZWrite
#pragma depth-offset 0 _DepthOffset
#include "include/lighting.glsl"
#include "include/surface.glsl"
#ifdef GLOSSY
#include "include/glossy.glsl"
#else
#ifdef WET
#include "include/wet.glsl"
#else
#include "include/matt.glsl"
#endif
#endif

#pragma pass ShadowCaster
#pragma depth-offset 2
#include "include/depth.glsl"

#pragma pass DepthOnly
#include "include/depth.glsl"
