// The development race modes without a display: the learning agents' episodes against the trainer in the process,
// and a racing line recorded from the laps that the AI rides on the player's bike.
#pragma once

#include "Options.h"
#include "platform/reflect/DataNode.h"

namespace Orvo::VKZ {

/// Needs a Runtime with the shipped content, and no scene. Reads --track, --seed, --episodes, --riders and --trainer
/// (inprocess or none, when the heuristic drives). Returns the episodes' rewards and statistics, and the best set.
DataNode MeasureTraining(BenchOptions& options);

/// Reads --track, --seed, --laps and --out (the spline file written, "recorded.spline" by default). Returns each
/// lap's line and its greatest distance from the positions ridden.
DataNode MeasureLineRecording(BenchOptions& options);

} // namespace Orvo::VKZ
