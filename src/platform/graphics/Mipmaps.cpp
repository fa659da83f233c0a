/*
 * Averages blocks of two by two texels into the next smaller mipmap level, one layer after
 * another. The output must not be the vector that holds the input, because it is resized before
 * the input is read.
 */
#include "platform/graphics/Mipmaps.h"

#include <stdexcept>

namespace Platform {

void HalveLevel(std::span<const uint8_t> texels, Vec2i size, int layers, int channels, std::vector<uint8_t>& next) {
    const auto row = static_cast<size_t>(size.x) * channels;
    const auto layer = row * size.y;
    if (texels.size() != layer * layers)
        throw std::invalid_argument("The texels are not of the size of the level");
    const Vec2i half = NextLevelSize(size);
    next.resize(static_cast<size_t>(half.x) * half.y * channels * layers);
    // Along a side of one texel, both texels of a pair are that one.
    const int stepX = size.x > 1 ? 2 : 1, stepY = size.y > 1 ? 2 : 1;
    // An offset of 0 counts the same texel twice, which leaves the mean right: in a level one
    // texel wide, 10 above 20 gives (10 + 10 + 20 + 20 + 2) / 4 = 15.
    const size_t right = size.x > 1 ? channels : 0, below = size.y > 1 ? row : 0;
    uint8_t* out = next.data();
    for (int l = 0; l < layers; ++l)
        for (int y = 0; y < half.y; ++y) {
            // A height of 5 gives two rows, made from rows 0 to 3.
            const uint8_t* top = texels.data() + l * layer + static_cast<size_t>(stepY * y) * row;
            for (int x = 0; x < half.x; ++x) {
                const uint8_t* at = top + static_cast<size_t>(stepX * x) * channels;
                for (int c = 0; c < channels; ++c)
                    *out++ =
                        static_cast<uint8_t>((at[c] + at[right + c] + at[below + c] + at[below + right + c] + 2) / 4);
            }
        }
}

} // namespace Platform
