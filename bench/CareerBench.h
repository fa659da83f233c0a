// A career played without a display: the game and its local server start, the player logs in and starts a
// championship, and each weekend is started as its round screen starts it and runs through the real race flow, which
// scores its sessions (the qualifying, then the race) and pays them through their backend sessions. The AI rides the
// player's bike as a rival from the middle of the field would, unless told otherwise. One JSON line is printed after
// each session, with where the career stands. A completed championship is followed by the next.
#pragma once

#include "Options.h"
#include "platform/reflect/DataNode.h"

namespace Orvo::VKZ {

/// Needs a Runtime with the shipped content, and no scene. Reads --races (the sessions to ride), --seed, --laps (the
/// laps setting, which a weekend's race takes) and --player (as PlayersRider has it; "rider" by default). Prints
/// its lines itself, and returns none.
DataNode MeasureCareer(BenchOptions& options);

} // namespace Orvo::VKZ
