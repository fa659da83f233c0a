// What lies between one edge of the asphalt and its barrier. Distances are metres outwards from the edge.
#pragma once

#include "bake/circuit/layout/Corners.h"

namespace Orvo::Bake {

struct Verge {
    static constexpr float KerbWidth = 1.9f;   ///< The striped part and the painted strip behind it.
    static constexpr float KerbHeight = 0.03f; ///< More unsettles a leaning bike.

    bool HasGravel() const { return GravelEnd > GravelStart; }

    float Kerb = 0.0f; ///< Its width, which tapers to nothing at its ends. It lies on top of the grass.
    float GravelStart = 0.0f;
    float GravelEnd = 0.0f;
    float Barrier = 0.0f;
    float Room = 0.0f; ///< Up to here the ground is nearer to this station than to any other part of the road.
};

/// Gives the outside of a corner more room the faster it is approached, as far as other legs leave any.
Loop<Verge> LayOutVerge(const Centreline& road, Side side, const std::vector<Corner>& corners,
                        const Loop<float>& speeds);

} // namespace Orvo::Bake
