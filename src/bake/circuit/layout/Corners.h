// The stretches of a circuit that a rider would count as corners.
#pragma once

#include "bake/circuit/layout/Centreline.h"

namespace Orvo::Bake {

struct Corner {
    int Entry = 0; ///< Stations. The exit is the larger, even when it lies beyond the finish line.
    int Exit = 0;
    Side Inside = Side::Right;
    float Degrees = 0.0f;
};

/// In riding order.
std::vector<Corner> FindCorners(const Centreline& road);

} // namespace Orvo::Bake
