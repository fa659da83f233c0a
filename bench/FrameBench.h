// The shipped game in a window, racing: how fast it draws a full grid, what that costs, and how long it takes to start.
#pragma once

#include "Options.h"
#include "platform/reflect/DataNode.h"

#include <string>

namespace Orvo::VKZ {

/// The player's setting, as the settings screen stores it. Throws for a level that the quality table does not have.
void ChooseQuality(const std::string& level);

/// Needs a Runtime with the shipped content, no devices and no scene. Reads --track, --quality, --time, --weather,
/// --seconds and --screenshots.
DataNode MeasureFrames(BenchOptions& options);

} // namespace Orvo::VKZ
