#include "platform/graphics/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>
#define ZLIB_CONST
#include <zlib.h>

namespace Platform {
namespace {

constexpr int Channels = 4;
constexpr int LargestSide = 8192; ///< A damaged header must not make us reserve gigabytes.

/// The texel form's first bytes, then its width and height, four bytes each with the lowest first, then the deflated
/// pixels. Like a PNG's, the signature's bytes show a file that was read or written as text.
constexpr std::string_view TexelsSignature = "\x89TEXELS\x1A";
constexpr size_t TexelsHeaderSize = TexelsSignature.size() + 8;
/// Deflate without a checksum: a bundle checks each file's CRC as it reads it, and the pixels are inflated in one pass.
constexpr int RawDeflate = -MAX_WBITS;

bool IsTexels(std::string_view bytes) {
    return bytes.starts_with(TexelsSignature);
}

void AppendNumber(std::string& file, uint32_t number) {
    for (int shift = 0; shift < 32; shift += 8)
        file.push_back(static_cast<char>(number >> shift & 0xFF));
}

uint32_t NumberAt(std::string_view bytes, size_t at) {
    uint32_t number = 0;
    for (int i = 3; i >= 0; --i)
        number = number << 8 | static_cast<uint8_t>(bytes[at + i]);
    return number;
}

size_t IndexOf(const Image& image, int x, int y) {
    if (x < 0 || x >= image.Width || y < 0 || y >= image.Height)
        throw std::out_of_range(
            fmt::format("No pixel ({}, {}) in an image of {} x {}", x, y, image.Width, image.Height));
    return static_cast<size_t>(y) * image.Width + x;
}

/// Files keep their top row first.
Image Flipped(Image image) {
    const auto row = [&](int y) { return image.Pixels.begin() + static_cast<ptrdiff_t>(y) * image.Width; };
    for (int y = 0; y < image.Height / 2; ++y)
        std::swap_ranges(row(y), row(y + 1), row(image.Height - 1 - y));
    return image;
}

void AppendTo(void* file, void* bytes, int count) {
    static_cast<std::string*>(file)->append(static_cast<const char*>(bytes), count);
}

} // namespace

Image::Image(int width, int height, Color fill)
    : Width(width), Height(height), Pixels(static_cast<size_t>(width) * height, fill.Packed()) {}

Color Image::At(int x, int y) const {
    const uint32_t pixel = Pixels.at(IndexOf(*this, x, y));
    return Color::FromBytes(pixel & 0xFF, pixel >> 8 & 0xFF, pixel >> 16 & 0xFF, pixel >> 24);
}

void Image::Set(int x, int y, Color color) {
    Pixels.at(IndexOf(*this, x, y)) = color.Packed();
}

namespace {

template<int Bits>
uint32_t Rounded(uint32_t byte) {
    return LevelByte<Bits>(NearestLevel<Bits>[byte]);
}

} // namespace

void RoundToRgb565(Image& image) {
    for (uint32_t& pixel : image.Pixels)
        pixel = Rounded<5>(pixel & 0xFF) | Rounded<6>(pixel >> 8 & 0xFF) << 8 | Rounded<5>(pixel >> 16 & 0xFF) << 16 |
                0xFF000000u;
}

bool IsOnRgb565Levels(const Image& image) {
    return IsOnRgb565Levels({reinterpret_cast<const uint8_t*>(image.Pixels.data()), image.Pixels.size() * Channels});
}

bool IsOnRgb565Levels(std::span<const uint8_t> pixels) {
    // A byte is a level's when its lowest bits repeat its highest, as LevelByte makes them: three for red and blue,
    // two for green. Tested on all pixels at once, without a branch, since a picture that passes is read to its end.
    uint32_t off = 0;
    for (size_t at = 0; at + 4 <= pixels.size(); at += 4) {
        uint32_t pixel = 0;
        std::memcpy(&pixel, pixels.data() + at, 4);
        off |= ((pixel ^ pixel >> 5) & 0x070007u) | ((pixel ^ pixel >> 6) & 0x000300u) | (~pixel & 0xFF000000u);
    }
    return off == 0;
}

std::string EncodePng(const Image& image) {
    std::string file;
    stbi_write_png_to_func(AppendTo, &file, image.Width, image.Height, Channels, Flipped(image).Pixels.data(), 0);
    return file;
}

std::string EncodeTexels(const Image& image) {
    const auto pixels = std::as_bytes(std::span(image.Pixels));
    std::string file(TexelsSignature);
    AppendNumber(file, image.Width);
    AppendNumber(file, image.Height);
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, RawDeflate, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    file.resize(TexelsHeaderSize + deflateBound(&stream, pixels.size()));
    stream.next_in = reinterpret_cast<const Bytef*>(pixels.data());
    stream.avail_in = static_cast<uInt>(pixels.size());
    stream.next_out = reinterpret_cast<Bytef*>(file.data() + TexelsHeaderSize);
    stream.avail_out = static_cast<uInt>(file.size() - TexelsHeaderSize);
    const int status = deflate(&stream, Z_FINISH);
    file.resize(TexelsHeaderSize + stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END)
        throw std::bad_alloc();
    return file;
}

std::string EncodeJpeg(const Image& image, int quality) {
    std::string file;
    stbi_write_jpg_to_func(AppendTo, &file, image.Width, image.Height, Channels, Flipped(image).Pixels.data(), quality);
    return file;
}

std::string EncodeTga(const Image& image) {
    std::string file;
    stbi_write_tga_to_func(AppendTo, &file, image.Width, image.Height, Channels, Flipped(image).Pixels.data());
    return file;
}

Vec2i ImageSize(std::string_view bytes) {
    const bool texels = IsTexels(bytes);
    if (!texels && !bytes.starts_with("\x89PNG") && !bytes.starts_with("\xFF\xD8"))
        throw std::runtime_error("neither a PNG nor a JPEG image");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int width = 0, height = 0, channels = 0;
    if (texels) {
        if (bytes.size() < TexelsHeaderSize)
            throw std::runtime_error("the image is damaged");
        const uint32_t fileWidth = NumberAt(bytes, TexelsSignature.size());
        const uint32_t fileHeight = NumberAt(bytes, TexelsSignature.size() + 4);
        if (fileWidth == 0 || fileHeight == 0 || std::max(fileWidth, fileHeight) > LargestSide)
            throw std::runtime_error(fmt::format("an image of {} x {} is damaged or too large", fileWidth, fileHeight));
        width = static_cast<int>(fileWidth);
        height = static_cast<int>(fileHeight);
    } else if (!stbi_info_from_memory(data, static_cast<int>(bytes.size()), &width, &height, &channels)) {
        throw std::runtime_error("the image is damaged");
    }
    if (std::max(width, height) > LargestSide)
        throw std::runtime_error(fmt::format("an image of {} x {} is too large", width, height));
    return {width, height};
}

Image DecodeImage(std::string_view bytes) {
    const Vec2i size = ImageSize(bytes);
    Image image(size.x, size.y);
    DecodeImageInto(bytes, {reinterpret_cast<uint8_t*>(image.Pixels.data()), image.Pixels.size() * Channels});
    return image;
}

void DecodeImageInto(std::string_view bytes, std::span<uint8_t> pixels) {
    const Vec2i size = ImageSize(bytes);
    const size_t rowBytes = static_cast<size_t>(size.x) * Channels;
    if (pixels.size() != rowBytes * size.y)
        throw std::logic_error("the pixels are not of the image's size");
    if (IsTexels(bytes)) {
        // Already in the order of the pixels: one pass of the inflater straight into them, which must fill them and
        // end where the file does.
        z_stream stream{};
        if (inflateInit2(&stream, RawDeflate) != Z_OK)
            throw std::bad_alloc();
        stream.next_in = reinterpret_cast<const Bytef*>(bytes.data() + TexelsHeaderSize);
        stream.avail_in = static_cast<uInt>(bytes.size() - TexelsHeaderSize);
        stream.next_out = pixels.data();
        stream.avail_out = static_cast<uInt>(pixels.size());
        const int status = inflate(&stream, Z_FINISH);
        const bool whole = status == Z_STREAM_END && stream.avail_out == 0 && stream.avail_in == 0;
        inflateEnd(&stream);
        if (!whole)
            throw std::runtime_error("the image is damaged");
        return;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int width = 0, height = 0, channels = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(data, static_cast<int>(bytes.size()), &width, &height, &channels, Channels),
        stbi_image_free);
    if (!decoded)
        throw std::runtime_error("the image is damaged");
    if (width != size.x || height != size.y)
        throw std::runtime_error("the image is damaged");
    // Files keep their top row first, and an image its bottom row.
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(height - 1 - y) * rowBytes,
                    decoded.get() + static_cast<size_t>(y) * rowBytes, rowBytes);
}

} // namespace Platform
