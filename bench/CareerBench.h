// A career played without a display: the game and its local server start, the player logs in and starts a
// championship, and each race runs through the real race flow, its session and its rewards, with the AI riding the
// player's bike. One JSON line is printed after each race, with where the career stands. A completed championship is
// followed by the next.
#pragma once

#include "Options.h"
#include "platform/reflect/DataNode.h"

namespace Orvo::VKZ {

/// Needs a Runtime with the shipped content, and no scene. Reads --races, --seed, --riders and --laps. Prints its
/// lines itself, and returns none.
DataNode MeasureCareer(BenchOptions& options);

} // namespace Orvo::VKZ
