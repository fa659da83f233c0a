// The shipped game in a window, in its menus: how long it takes to reach them, what a frame of a settled screen costs,
// and how many frames each screen of the main menu takes to appear once its entry is chosen.
#pragma once

#include "Options.h"
#include "platform/reflect/DataNode.h"

namespace Orvo::VKZ {

/// Needs a Runtime with the shipped content, no devices and no scene. Reads --quality and --frames.
DataNode MeasureMenu(BenchOptions& options);

} // namespace Orvo::VKZ
