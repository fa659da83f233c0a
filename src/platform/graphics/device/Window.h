// The game's window with its OpenGL ES context. Its events are read by the input device, not here.
#pragma once

#include "platform/graphics/device/GraphicsDevice.h"

struct SDL_Window;

namespace Platform {

struct WindowSettings {
    std::string Title;
    /// In points; a high-density display has more pixels. With FitToScreen, 0 x 0 asks for a size that suits the
    /// screen: 16:9 in most of its free area.
    Vec2i Size{1280, 720};
    /// The window is made no larger than the free area of the screen it opens on, so that none of it hangs off.
    bool FitToScreen = false;
    bool Fullscreen = false; ///< Of the desktop's size, without changing the screen's mode.
    bool VerticalSync = true;
    bool Offscreen = false; ///< Draws without any display, for tests and tools.
};

/// The size a window opens at on a screen whose free area is `usable` points: the wished size, shrunk to fit, or
/// when none is wished the largest 16:9 size in 80% of the area (the whole area on a small screen).
Vec2i FittedWindowSize(Vec2i wished, Vec2i usable);

/// A window's size as it is on the screen, in points and in pixels. The window system may leave a window as it was
/// where SDL takes a change for done: full screen on a display without a window manager keeps the window's size,
/// though SDL then gives the screen's.
Vec2i WindowPoints(SDL_Window* window);
Vec2i WindowPixels(SDL_Window* window);

/// Throws std::runtime_error, with one line for the player, when there is no display or no usable driver.
std::unique_ptr<GraphicsDevice> OpenWindow(const WindowSettings& settings);

} // namespace Platform
