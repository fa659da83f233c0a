// The levels of a mipmap chain of eight-bit texels, made where they are decoded rather than by the device: a software
// device draws each level from the last with a shader, which it first compiles for each kind of texture.
#pragma once

#include "platform/math/Math.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Platform {

/// The size of the level after one of `size`: half, rounded down, and at least 1, as a device makes it.
constexpr Vec2i NextLevelSize(Vec2i size) {
    return {std::max(size.x / 2, 1), std::max(size.y / 2, 1)};
}

/// Fills `next` with the level after `texels`, which are `layers` layers of `size` texels of `channels` bytes, row by
/// row. Each of its texels is the mean of the two by two that it covers, rounded to nearest; along a side of one
/// texel, of the two. A side of odd length leaves its last row or column out, as a box filter does.
void HalveLevel(std::span<const uint8_t> texels, Vec2i size, int layers, int channels, std::vector<uint8_t>& next);

} // namespace Platform
