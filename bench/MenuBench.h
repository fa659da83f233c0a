// The shipped game in a window, in its menus: how long it takes to reach them, what a frame of a settled screen costs,
// and how many frames each screen of the main menu takes to appear once its entry is chosen.
//
// A screen's frames are counted from the frame that reads the key press, and include the frame that draws it:
// `frames_to_shown` ends with the first frame that draws the screen whole, its view shown with no transition left to
// run; `frames_to_first_view` with the first frame that draws any view that the press brought, which for a screen
// whose data comes from the services is the page that stands for it meanwhile.
#pragma once

#include "Options.h"
#include "platform/reflect/DataNode.h"

namespace Orvo::VKZ {

/// Needs a Runtime with the shipped content, no devices and no scene. Reads --quality and --frames.
DataNode MeasureMenu(BenchOptions& options);

} // namespace Orvo::VKZ
