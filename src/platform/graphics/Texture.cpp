/*
 * Keeps a texture's texels in memory only as long as needed. Bytes() is the gate: when the texels
 * are absent and there is a way to read the file again, it decodes them, and LetGoOfTexels may
 * drop them once more. Editing ends that cycle, because the file no longer matches, and raises the
 * version. Render textures never have texels here; their constructor settles the descriptor and
 * makes a depth buffer where one is asked for.
 */
#include "platform/graphics/Texture.h"

#include "platform/graphics/SharedResource.h"
#include "platform/reflect/Reflect.h"

namespace Platform {

REFLECT_ENUM(TextureFormat, Rgba8, Rgba16F, Rg11B10F, R8, Depth, Default, DefaultHdr);
REFLECT_ENUM(FilterMode, Point, Bilinear, Trilinear);
REFLECT(Texture, Resource) {}
REFLECT(RenderTexture, Texture) {}

namespace {

size_t TexelSize(TextureFormat format) {
    // Each remaining format counts as four floats, 16 bytes, whatever its size on a device.
    return format == TextureFormat::R8 ? 1 : format == TextureFormat::Rgba8 ? 4 : sizeof(Vec4);
}

} // namespace

// The delegated constructor has already sized the bytes that the copy fills. No way to reread is
// set, so these texels are never let go.
Texture::Texture(const Image& image) : Texture(image.Width, image.Height, TextureFormat::Rgba8) {
    std::ranges::copy(std::as_bytes(std::span(image.Pixels)), reinterpret_cast<std::byte*>(m_bytes.data()));
    Filter = FilterMode::Trilinear;
    Wrap = WrapMode::Repeat;
    Mipmaps = true;
    m_onRgb565Levels = Platform::IsOnRgb565Levels(image);
}

Asset<Texture> Texture::Decode(std::string_view file, std::function<std::string()> reread) {
    // Straight into the texture's own texels: a rider's livery is 2 MiB, and a copy of it costs as much again.
    const Vec2i size = ImageSize(file);
    const auto texture = MakeAsset<Texture>(size.x, size.y, TextureFormat::Rgba8);
    DecodeImageInto(file, texture->m_bytes);
    texture->Filter = FilterMode::Trilinear;
    texture->Wrap = WrapMode::Repeat;
    texture->Mipmaps = true;
    texture->m_onRgb565Levels = Platform::IsOnRgb565Levels(texture->m_bytes);
    // The view may not outlive this call, so without a reader the lambda keeps its own copy of the
    // encoded file.
    texture->m_reread = reread ? std::move(reread) : [kept = std::string(file)] { return kept; };
    return texture;
}

Asset<Texture> Texture::DecodeWhenRead(std::string_view file, std::function<std::string()> reread) {
    // This constructor allocates no texels, and the empty vector is what makes the first Bytes()
    // decode.
    const Asset<Texture> texture(std::shared_ptr<Texture>(new Texture(ImageSize(file), TextureFormat::Rgba8)));
    texture->Filter = FilterMode::Trilinear;
    texture->Wrap = WrapMode::Repeat;
    texture->Mipmaps = true;
    texture->m_reread = std::move(reread);
    texture->m_levelsKnown = false;
    return texture;
}

std::span<const uint8_t> Texture::Bytes() const {
    if (m_bytes.empty() && m_reread) {
        const std::string file = m_reread();
        // A file of another size would no longer fit what Size() has already told callers.
        if (ImageSize(file) != Size())
            throw std::runtime_error(fmt::format("The texture '{}' is not the same when read again", AssetName()));
        // Decoded into a local first: if decoding throws, the texture stays empty and the next
        // read tries again.
        std::vector<uint8_t> texels(TexelSize(m_format) * m_size.x * m_size.y);
        DecodeImageInto(file, texels);
        m_bytes = std::move(texels);
        if (!m_levelsKnown) {
            m_onRgb565Levels = Platform::IsOnRgb565Levels(m_bytes);
            m_levelsKnown = true;
        }
    }
    return m_bytes;
}

bool Texture::IsOnRgb565Levels() const {
    if (!m_levelsKnown)
        Bytes();
    return m_onRgb565Levels;
}

void Texture::LetGoOfTexels() const {
    // Swapping with a temporary frees the memory, which clear() would keep as capacity.
    if (m_reread)
        std::vector<uint8_t>().swap(m_bytes);
}

void Texture::LetGoOfDeviceCopy() const {
    // A render texture has no texels to rebuild from, so its device copy stays.
    if (HasTexels())
        m_onDevice.reset();
}

Texture::Texture(int width, int height, TextureFormat format, int layers) : Texture(Vec2i(width, height), format) {
    m_layers = std::max(layers, 1);
    // Uses the size after clamping to at least 1. An Rgba16F array of 2 x 2 with two layers takes
    // 16 * 2 * 2 * 2 = 128 bytes.
    m_bytes.resize(TexelSize(format) * m_size.x * m_size.y * m_layers);
}

Asset<Texture> Texture::White() {
    return SharedResource("white", [] { return MakeAsset<Texture>(Image(1, 1, Color::White)); });
}

Asset<Texture> Texture::Black() {
    return SharedResource("black", [] { return MakeAsset<Texture>(Image(1, 1, Color::Black)); });
}

std::span<uint8_t> Texture::EditBytes() {
    // Must come before the reader is dropped, or texels that were let go would be lost.
    Bytes();
    m_reread = nullptr;
    m_onRgb565Levels = false;
    m_levelsKnown = true;
    ++m_version;
    return m_bytes;
}

size_t Texture::OffsetOf(int x, int y) const {
    if (!HasTexels() || x < 0 || x >= Width() || y < 0 || y >= Height())
        throw std::out_of_range(fmt::format("The texture '{}' has no readable texel ({}, {})", AssetName(), x, y));
    // In an Rgba8 texture 8 wide, texel (3, 2) starts at (2 * 8 + 3) * 4 = 76.
    return (static_cast<size_t>(y) * Width() + x) * TexelSize(m_format);
}

Color Texture::Pixel(int x, int y) const {
    const size_t offset = OffsetOf(x, y);
    const uint8_t* texel = Bytes().data() + offset;
    if (m_format == TextureFormat::R8)
        return Color::FromBytes(texel[0], 0, 0);
    if (m_format == TextureFormat::Rgba8)
        return Color::FromBytes(texel[0], texel[1], texel[2], texel[3]);
    Color color;
    std::memcpy(&color, texel, sizeof color);
    return color;
}

void Texture::SetPixel(int x, int y, Color color) {
    uint8_t* texel = EditBytes().data() + OffsetOf(x, y);
    const uint32_t packed = color.Packed();
    if (TexelSize(m_format) == sizeof color)
        std::memcpy(texel, &color, sizeof color);
    else
        std::memcpy(texel, &packed, TexelSize(m_format));
}

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor)
    : Texture(descriptor.Size(), descriptor.Format), m_descriptor(descriptor) {
    if (descriptor.Dimension == TextureDimension::Cube && descriptor.Format != TextureFormat::Depth) {
        MakeCube();
        // The width decides: 128 x 64 becomes 128 x 128, and the descriptor is made to agree.
        m_descriptor.Height = m_descriptor.Width = Width();
        m_descriptor.DepthBits = 0; // faces are drawn elsewhere and copied in
        Mipmaps = descriptor.Mipmaps;
        return;
    }
    m_descriptor.Mipmaps = false;
    if (descriptor.Format == TextureFormat::Depth) {
        Filter = FilterMode::Point;
    } else if (descriptor.DepthBits > 0) {
        RenderTextureDescriptor depth = descriptor;
        // With this format the nested constructor takes the depth branch above, so it makes no
        // further depth buffer.
        depth.Format = TextureFormat::Depth;
        m_depth = MakeAsset<RenderTexture>(depth);
    }
}

void RenderTexture::Rename(const std::string& name) {
    // A pooled target is renamed whenever it is lent, mostly to the name it has: that must not allocate.
    if (AssetName() != name)
        SetAssetName(name);
    if (m_depth && m_depth->AssetName() != name)
        m_depth->SetAssetName(name);
}

} // namespace Platform
