// The road as evenly spaced cross-sections, from the finish line on. Everything else about a circuit is a value for
// each of these stations. The road is level from side to side.
#pragma once

#include "bake/circuit/layout/CircuitDescription.h"
#include "bake/circuit/layout/Loop.h"

#include <array>

namespace Orvo::Bake {

/// Metres between stations, to within a thousandth.
inline constexpr float StationSpacing = 2.0f;

constexpr int StationsIn(float metres) {
    return static_cast<int>(metres / StationSpacing);
}

enum class Side { Left, Right };

inline constexpr std::array BothSides{Side::Left, Side::Right};

constexpr float SignOf(Side side) {
    return side == Side::Right ? 1.0f : -1.0f;
}
constexpr Side Opposite(Side side) {
    return side == Side::Right ? Side::Left : Side::Right;
}
constexpr Vec2 OnMap(Vec3 position) {
    return {position.x, position.z};
}

template<class T>
struct BySide {
    T& operator[](Side side) { return side == Side::Right ? Right : Left; }
    const T& operator[](Side side) const { return side == Side::Right ? Right : Left; }

    T Left{};
    T Right{};
};

struct Station {
    /// A positive offset is to the right.
    Vec3 At(float offset) const { return Position + Right * offset; }
    /// This far outside the asphalt.
    Vec3 Beyond(Side side, float distance) const { return At(SignOf(side) * (Width[side] + distance)); }
    /// Level, facing along the road.
    Quat Heading() const { return Math::LookRotation(Math::Cross(Right, Math::Up)); }

    Vec3 Position;
    Vec3 Right; ///< Level and of unit length.
    BySide<float> Width;
    float Curvature = 0.0f; ///< 1/m, positive to the right.
};

using Centreline = Loop<Station>;

/// A smooth road through the described points. Throws DataError where it is too tight or steep, or meets itself.
Centreline BuildCentreline(const CircuitDescription& description);

/// Of the circle through three points, seen from above; positive to the right.
float CurvatureThrough(Vec3 before, Vec3 point, Vec3 after);

} // namespace Orvo::Bake
