// The game's window with its OpenGL ES context. Its events are read by the input device, not here.
#pragma once

#include "platform/graphics/device/GraphicsDevice.h"

namespace Platform {

struct WindowSettings {
    std::string Title;
    Vec2i Size{1280, 720}; ///< In points; a high-density display has more pixels.
    bool VerticalSync = true;
    bool Offscreen = false; ///< Draws without any display, for tests and tools.
};

/// Throws std::runtime_error, with one line for the player, when there is no display or no usable driver.
std::unique_ptr<GraphicsDevice> OpenWindow(const WindowSettings& settings);

} // namespace Platform
