/*
 * Checks that nested log captures do not share lines: the newest one takes them, and once it is
 * destroyed the one outside it takes over again.
 */
#include "platform/device/Log.h"

#include <gmock/gmock.h>

namespace Platform {

TEST(Log, TheInnermostCaptureTakesTheLines) {
    std::vector<std::string> outer, inner;
    const Log::Capture outerCapture([&](Log::Level, std::string_view text) { outer.emplace_back(text); });
    {
        const Log::Capture innerCapture([&](Log::Level, std::string_view text) { inner.emplace_back(text); });
        Log::Error("lap {0}", 1);
    }
    Log::Warning("lap {0}", 2);
    EXPECT_THAT(inner, testing::ElementsAre("lap 1"));
    EXPECT_THAT(outer, testing::ElementsAre("lap 2"));
}

} // namespace Platform
