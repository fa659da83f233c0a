// The post-processing effects, as a set of flags.
#pragma once

#include "core/Namespaces.h"

#include <cstdint>

namespace Orvo::Velmora {

enum class PostProcessPassType : int32_t { None = 0, ColorGrading = 1, MotionBlur = 2, Bloom = 4, FXAA = 8, All = -1 };

constexpr PostProcessPassType operator|(PostProcessPassType a, PostProcessPassType b) {
    return static_cast<PostProcessPassType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr PostProcessPassType operator&(PostProcessPassType a, PostProcessPassType b) {
    return static_cast<PostProcessPassType>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr PostProcessPassType operator~(PostProcessPassType a) {
    return static_cast<PostProcessPassType>(~static_cast<int32_t>(a));
}
/// Whether the set holds every bit of `flags`.
constexpr bool HasAll(PostProcessPassType set, PostProcessPassType flags) {
    return (set & flags) == flags;
}

} // namespace Orvo::Velmora
