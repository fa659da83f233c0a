// The lines that the race follows, with a point at every station.
#pragma once

#include "bake/circuit/layout/Circuit.h"
#include "bake/driver/Job.h"

namespace Orvo::Bake {

/// Writes median.spline, and the racing line as ai.spline and main.spline.
void WriteSplines(Job& job, const Circuit& circuit);

} // namespace Orvo::Bake
