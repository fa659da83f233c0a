/*
 * Halves small blocks of texels and compares the bytes with the expected means.
 */
#include "platform/graphics/Mipmaps.h"

#include <gmock/gmock.h>

namespace Platform {
namespace {

using testing::ElementsAreArray;

TEST(Mipmaps, EachTexelOfTheNextLevelIsTheMeanOfThoseItCovers) {
    struct Case {
        const char* Name;
        Vec2i Size;
        int Layers, Channels;
        std::vector<uint8_t> Texels, Next;
    };
    // In the first case red sums to 0 + 1 + 0 + 2 = 3, a mean of 0.75 that becomes 1, and blue's
    // 254.5 becomes 255, so halves go up. The 3 by 3 case averages 4, 8, 8 and 12; its 99s must
    // not count.
    const Case cases[] = {
        {"rounded to nearest",
         {2, 2},
         1,
         4,
         {0, 10, 255, 1, 1, 10, 255, 1, 0, 10, 254, 2, 2, 11, 254, 1},
         {1, 10, 255, 1}},
        {"odd sides leave their last row and column out", {3, 3}, 1, 1, {4, 8, 99, 8, 12, 99, 99, 99, 99}, {8}},
        {"a side of one texel pairs it with itself", {4, 1}, 1, 1, {0, 2, 10, 20}, {1, 15}},
        {"a column", {1, 4}, 1, 1, {0, 2, 10, 20}, {1, 15}},
        {"layer by layer", {2, 2}, 2, 1, {0, 0, 0, 4, 200, 200, 200, 204}, {1, 201}},
    };
    for (const Case& each : cases) {
        std::vector<uint8_t> next;
        HalveLevel(each.Texels, each.Size, each.Layers, each.Channels, next);
        EXPECT_THAT(next, ElementsAreArray(each.Next)) << each.Name;
    }
    std::vector<uint8_t> next;
    // Two by two texels of four channels need 16 bytes.
    EXPECT_THROW(HalveLevel(std::vector<uint8_t>(15), {2, 2}, 1, 4, next), std::invalid_argument);
}

} // namespace
} // namespace Platform
