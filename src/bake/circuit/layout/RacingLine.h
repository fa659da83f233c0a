// The line round a circuit that has the least squared curvature over its length.
#pragma once

#include "bake/circuit/layout/Centreline.h"

namespace Orvo::Bake {

/// Its offset to the right at each station. It keeps `margin` metres from the edges, or less on a narrow road.
Loop<float> FindRacingLine(const Centreline& road, float margin);

} // namespace Orvo::Bake
