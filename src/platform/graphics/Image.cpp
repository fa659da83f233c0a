#include "platform/graphics/Image.h"

#include <png.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <array>
#include <csetjmp>
#include <cstdio>

namespace Platform {
namespace {

constexpr int Channels = 4;
constexpr int LargestSide = 8192; ///< A damaged header must not make us reserve gigabytes.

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
    // A byte is a level's when its lowest bits repeat its highest, as LevelByte makes them: three for red and blue,
    // two for green. Tested on all pixels at once, without a branch, since a picture that passes is read to its end.
    uint32_t off = 0;
    for (const uint32_t pixel : image.Pixels)
        off |= ((pixel ^ pixel >> 5) & 0x070007u) | ((pixel ^ pixel >> 6) & 0x000300u) | (~pixel & 0xFF000000u);
    return off == 0;
}

std::string EncodePng(const Image& image) {
    std::string file;
    stbi_write_png_to_func(AppendTo, &file, image.Width, image.Height, Channels, Flipped(image).Pixels.data(), 0);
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
    if (!bytes.starts_with("\x89PNG") && !bytes.starts_with("\xFF\xD8"))
        throw std::runtime_error("neither a PNG nor a JPEG image");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, static_cast<int>(bytes.size()), &width, &height, &channels))
        throw std::runtime_error("the image is damaged");
    if (std::max(width, height) > LargestSide)
        throw std::runtime_error(fmt::format("an image of {} x {} is too large", width, height));
    return {width, height};
}

namespace {

/// What libpng reads from, and where it leaves its complaint. Plain data: an error leaves through longjmp.
struct PngSource {
    const png_byte* Data = nullptr;
    size_t Size = 0;
    size_t Offset = 0;
    std::array<char, 128> Error{};
};

void ReadPngBytes(png_structp png, png_bytep out, size_t count) {
    auto& source = *static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source.Size - source.Offset)
        png_error(png, "the file ends early");
    std::memcpy(out, source.Data + source.Offset, count);
    source.Offset += count;
}

void OnPngError(png_structp png, png_const_charp message) {
    auto& source = *static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(source.Error.data(), source.Error.size(), "%s", message);
    png_longjmp(png, 1);
}

/// Damage to what does not shape the picture, such as a text chunk, is let pass.
void OnPngWarning(png_structp, png_const_charp) {}

// These two hold nothing with a destructor, since an error jumps out of them.

/// Reads the header and asks for four bytes a pixel, red first, eight bits a channel, the alpha opaque where the file
/// has none: as stb_image gives them, with no gamma applied.
bool ReadPngHeader(png_structp png, png_infop info, png_uint_32& width, png_uint_32& height) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    return true;
}

bool ReadPngRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_image(png, rows);
    return true;
}

Image DecodePng(std::string_view bytes) {
    PngSource source{.Data = reinterpret_cast<const png_byte*>(bytes.data()), .Size = bytes.size()};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const auto destroy = [&] { png_destroy_read_struct(&png, &info, nullptr); };
    if (!info) {
        destroy();
        throw std::bad_alloc();
    }
    png_set_read_fn(png, &source, ReadPngBytes);
    // Each chunk's CRC-32 already guards the pixels; the stream's own checksum would cost a fifth of the decoding.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_uint_32 width = 0, height = 0;
    if (!ReadPngHeader(png, info, width, height) || png_get_rowbytes(png, info) != size_t{width} * Channels) {
        destroy();
        throw std::runtime_error(source.Error[0] ? fmt::format("the image is damaged: {}", source.Error.data())
                                                 : "the image is damaged");
    }
    Image image(static_cast<int>(width), static_cast<int>(height));
    // Files keep their top row first, and an image its bottom row.
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(image.Pixels.data() + size_t{height - 1 - y} * width);
    const bool read = ReadPngRows(png, rows.data());
    destroy();
    if (!read)
        throw std::runtime_error(fmt::format("the image is damaged: {}", source.Error.data()));
    return image;
}

} // namespace

Image DecodeImage(std::string_view bytes) {
    ImageSize(bytes);
    // libpng takes two thirds of the time that stb_image takes over the shipped pictures; the latter reads the JPEGs.
    if (bytes.starts_with("\x89PNG"))
        return DecodePng(bytes);
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int width = 0, height = 0, channels = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(data, static_cast<int>(bytes.size()), &width, &height, &channels, Channels),
        stbi_image_free);
    if (!pixels)
        throw std::runtime_error("the image is damaged");
    Image image(width, height);
    std::memcpy(image.Pixels.data(), pixels.get(), image.Pixels.size() * Channels);
    return Flipped(std::move(image));
}

} // namespace Platform
