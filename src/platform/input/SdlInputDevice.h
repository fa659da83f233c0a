// The machine's keyboard, mouse, touch screen, gamepads and sensors. This is the one place that reads SDL's event
// queue, so the window's own events (close, focus) arrive here too.
#pragma once

#include "platform/input/InputDevice.h"

#include <memory>

namespace Platform {

std::unique_ptr<InputDevice> MakeSdlInputDevice();

} // namespace Platform
