#include "platform/graphics/device/Window.h"

#include <gmock/gmock.h>

#include <SDL.h>
// Last: X's headers define names such as None and Bool.
#include <SDL_syswm.h>

namespace Platform {
namespace {

TEST(Window, OpensAtASizeThatFitsItsScreen) {
    const struct {
        Vec2i Wished, Usable, Opened;
    } cases[] = {
        {{0, 0}, {1920, 1050}, {1493, 839}},   // nothing kept: 16:9 in four fifths of a desktop
        {{0, 0}, {2560, 1400}, {1991, 1119}},  // on a large screen too, not a small box
        {{0, 0}, {1280, 760}, {1280, 720}},    // never below the usual size where that fits
        {{0, 0}, {800, 480}, {800, 480}},      // a small screen is filled
        {{1280, 720}, {800, 480}, {800, 480}}, // a kept size is shrunk to the screen, never hung off it
        {{1000, 700}, {1920, 1050}, {1000, 700}},
        {{100, 50}, {1920, 1050}, {320, 200}}, // and kept usable
        {{0, 0}, {0, 0}, {320, 200}},          // a screen that reports nothing still gets a window
    };
    for (const auto& each : cases)
        EXPECT_EQ(FittedWindowSize(each.Wished, each.Usable), each.Opened)
            << each.Wished.x << "x" << each.Wished.y << " on " << each.Usable.x << "x" << each.Usable.y;
}

#if defined(SDL_VIDEO_DRIVER_X11)
/// The size of the window whose context is current, as the X server has it.
Vec2i SizeOnTheServer() {
    using GetGeometry = decltype(&XGetGeometry);
    static void* const library = SDL_LoadObject("libX11.so.6");
    static const auto getGeometry = reinterpret_cast<GetGeometry>(SDL_LoadFunction(library, "XGetGeometry"));
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!getGeometry || !SDL_GetWindowWMInfo(SDL_GL_GetCurrentWindow(), &info) || info.subsystem != SDL_SYSWM_X11)
        return {-1, -1};
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    getGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &width, &height, &border, &depth);
    return {static_cast<int>(width), static_cast<int>(height)};
}

/// Reads the window's events for a while, long enough for a window manager to act on a change.
void Settle() {
    for (int i = 0; i < 30; ++i) {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_Delay(10);
    }
}

// Run on a display where one is open (the tests' own run on a virtual display has no window manager, which leaves a
// window's size as it is when full screen is asked for, though SDL then gives the screen's).
TEST(WindowOnADisplay, DrawsForTheSizeItReallyHasAndComesBackToItsOwnFromFullScreen) {
    const Vec2i opened{640, 360};
    for (const bool opensFullscreen : {false, true}) {
        SCOPED_TRACE(opensFullscreen ? "opened full screen" : "opened in a window");
        std::unique_ptr<GraphicsDevice> device;
        try {
            device = OpenWindow({.Title = "Window", .Size = opened, .Fullscreen = opensFullscreen});
        } catch (const std::runtime_error& error) {
            if (std::getenv("VKZ_TEST_DISPLAY"))
                FAIL() << error.what(); // the run on a virtual display that was made for it
            GTEST_SKIP() << error.what();
        }
        Settle();
        EXPECT_EQ(device->DisplaySize(), SizeOnTheServer());
        for (const bool fullscreen : {!opensFullscreen, opensFullscreen, !opensFullscreen, false}) {
            SCOPED_TRACE(fullscreen ? "to full screen" : "back to the window");
            EXPECT_TRUE(device->SetFullscreen(fullscreen));
            Settle();
            EXPECT_EQ(device->IsFullscreen(), fullscreen);
            EXPECT_EQ(device->DisplaySize(), SizeOnTheServer());
            EXPECT_EQ(device->WindowedSize(), opened);
        }
        EXPECT_EQ(SizeOnTheServer(), opened);
    }
}
#endif

} // namespace
} // namespace Platform
