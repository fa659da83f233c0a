// A picture in memory: four bytes a pixel (red first), sRGB, with row 0 at the bottom like a texture's.
#pragma once

#include "platform/math/Color.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct Image {
    Image() = default;
    Image(int width, int height, Color fill = Color::Clear);

    /// These throw outside the image.
    Color At(int x, int y) const;
    void Set(int x, int y, Color color);

    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels; ///< Row by row, each as Color::Packed() gives it.
};

/// Makes each pixel opaque and rounds its colour to the nearest of 32 levels of red and blue and 64 of green, which a
/// texture holds in 16 bits a texel without loss.
void RoundToRgb565(Image& image);
/// Whether every pixel is opaque and on those levels.
bool IsOnRgb565Levels(const Image& image);
/// The same of pixels as Image keeps them, four bytes each.
bool IsOnRgb565Levels(std::span<const uint8_t> pixels);

/// A level of a channel of `Bits` bits as a byte: its bits repeated, as a device widens it.
template<int Bits>
constexpr uint32_t LevelByte(uint32_t level) {
    return level << (8 - Bits) | level >> (2 * Bits - 8);
}
/// The level whose byte is nearest each byte.
template<int Bits>
inline constexpr std::array<uint8_t, 256> NearestLevel = [] {
    std::array<uint8_t, 256> nearest{};
    for (int byte = 0, level = 0; byte < 256; ++byte) {
        const auto distance = [byte](int to) {
            const int apart = static_cast<int>(LevelByte<Bits>(to)) - byte;
            return apart < 0 ? -apart : apart;
        };
        while (level + 1 < 1 << Bits && distance(level + 1) <= distance(level))
            ++level;
        nearest[byte] = static_cast<uint8_t>(level);
    }
    return nearest;
}();

std::string EncodePng(const Image& image);
/// The texel form: the pixels as a texture holds them, deflated behind a header of the size. It is the bake's form of
/// the game's own pictures, since it decodes four times quicker than a PNG straight into a texture's texels, and is
/// smaller than the PNG that the image writer makes of them.
std::string EncodeTexels(const Image& image);
/// The quality runs from 1 to 100.
std::string EncodeJpeg(const Image& image, int quality = 90);
std::string EncodeTga(const Image& image);
/// Reads a PNG, a JPEG or the texel form. Throws std::runtime_error for anything else.
Image DecodeImage(std::string_view bytes);
/// The same into pixels laid out as an image's, of the size that ImageSize gives: a texture decodes so into its own.
void DecodeImageInto(std::string_view bytes, std::span<uint8_t> pixels);
/// The width and height of a picture of any of those forms, from its header alone. Throws as DecodeImage does.
Vec2i ImageSize(std::string_view bytes);

} // namespace Platform
