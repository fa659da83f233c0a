#include "platform/graphics/device/Window.h"

#include <gmock/gmock.h>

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

} // namespace
} // namespace Platform
