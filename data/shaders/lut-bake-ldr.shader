// Bakes a colour grading into a look-up table for pictures between black and white.
#include "include/lut-bake.glsl"
