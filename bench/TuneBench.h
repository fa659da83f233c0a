// A tuning run of the AI on one circuit, without a display: the director tries set after set of the rider's settings,
// then the shipped set and the best one found ride the same laps side by side.
#pragma once

#include "Options.h"
#include "platform/reflect/DataNode.h"

namespace Orvo::VKZ {

/// Needs a Runtime with the shipped content, and no scene. Reads --track, --mode, --seed, --difficulty, --steps and
/// --laps. Prints a line of JSON for each set tried, and returns the comparison and the best set.
DataNode MeasureTuning(BenchOptions& options);

} // namespace Orvo::VKZ
