// The shipped game in a window, in its menu: what a frame of the main menu costs, and what one of the garage, whose
// showroom draws the bike in 3D beside the screen's widgets.
#pragma once

#include "Options.h"
#include "platform/reflect/DataNode.h"

namespace Orvo::VKZ {

/// Needs a Runtime with the shipped content, no devices and no scene. Reads --quality, --seconds and --screenshot.
DataNode MeasureGarage(BenchOptions& options);

} // namespace Orvo::VKZ
