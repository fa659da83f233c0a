// Joins scattered points into triangles that are as near to equilateral as they can be.
#pragma once

#include "core/Namespaces.h"
#include "platform/math/Math.h"

#include <array>
#include <span>
#include <vector>

namespace Orvo::Bake {

using Triangle = std::array<size_t, 3>;

/// Corners run clockwise when y points up. No two points may coincide.
std::vector<Triangle> Triangulate(std::span<const Vec2> points);

} // namespace Orvo::Bake
