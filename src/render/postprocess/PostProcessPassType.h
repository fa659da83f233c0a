// The post-processing effects, as a set of flags.
#pragma once

#include "core/Namespaces.h"

namespace Orvo::Velmora {

enum class PostProcessPassType { None = 0, ColorGrading = 1, MotionBlur = 2, Bloom = 4, FXAA = 8, All = -1 };

} // namespace Orvo::Velmora
