// A picture in memory: four bytes a pixel (red first), sRGB, with row 0 at the bottom like a texture's.
#pragma once

#include "platform/math/Color.h"

#include <cstdint>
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

std::string EncodePng(const Image& image);
/// The quality runs from 1 to 100.
std::string EncodeJpeg(const Image& image, int quality = 90);
std::string EncodeTga(const Image& image);
/// Reads a PNG or a JPEG. Throws std::runtime_error for anything else.
Image DecodeImage(std::string_view bytes);

} // namespace Platform
