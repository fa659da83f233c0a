// Bakes a colour grading into a look-up table for pictures of light, which may be far brighter than white.
#define _HDR 1
#include "include/lut-bake.glsl"
