// The lines that the race follows, with a point at every station.
#pragma once

#include "bake/circuit/layout/Circuit.h"
#include "bake/driver/Job.h"

namespace Orvo::Bake {

/// Writes median.spline, and the racing line as main.spline and ai.spline. The AI's line takes for its curvature what
/// its suggested speeds allow at the suggested grip, so that the braking for a corner shows in it.
void WriteSplines(Job& job, const Circuit& circuit);

} // namespace Orvo::Bake
