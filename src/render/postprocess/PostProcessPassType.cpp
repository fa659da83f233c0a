/*
 * Describes the effect flags to the reflection system, name by name.
 */
#include "render/postprocess/PostProcessPassType.h"

#include "platform/reflect/Reflect.h"

namespace Orvo::Velmora {

REFLECT_ENUM(PostProcessPassType, None, ColorGrading, MotionBlur, Bloom, FXAA, All);

} // namespace Orvo::Velmora
