// A whole race of the shipped game without a display, every bike ridden by the AI, with its result and its cost.
#pragma once

#include "Options.h"
#include "platform/reflect/DataNode.h"

namespace Orvo::VKZ {

/// Needs a Runtime with the shipped content, and no scene. Reads --track, --riders, --laps, --difficulty, --seed and
/// --player (own, throttle, rider or steer, as PlayersRider has them: who rides the player's bike, on the driving
/// aids' default settings).
DataNode MeasureRace(BenchOptions& options);

} // namespace Orvo::VKZ
