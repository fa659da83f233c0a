// Pictures that shaders sample, and those that cameras draw into. The origin is at the bottom left.
//
// Eight-bit colour is always stored encoded for the display, and floating-point colour as linear light.
#pragma once

#include "platform/graphics/DeviceCopy.h"
#include "platform/graphics/Image.h"
#include "platform/reflect/Asset.h"

#include <functional>
#include <span>

namespace Platform {

enum class TextureFormat { Rgba8, Rgba16F, Rg11B10F, R8, Depth, Default = Rgba8, DefaultHdr = Rgba16F };
enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp };
/// A cube holds six square faces, in the order +x, -x, +y, -y, +z, -z.
enum class TextureDimension { Flat, Array, Cube };

constexpr bool HoldsLinearLight(TextureFormat format) {
    return format == TextureFormat::Rgba16F || format == TextureFormat::Rg11B10F;
}

class Texture : public Resource {
public:
    Texture() = default;
    /// Repeating, with mipmaps.
    explicit Texture(const Image& image);
    /// Blank and clamped, without mipmaps. More than one layer makes an array.
    Texture(int width, int height, TextureFormat format, int layers = 1);
    /// Repeating, with mipmaps, from a PNG or a JPEG file: once a device holds the texels they are let go, and they are
    /// decoded again whenever they are read, from the file that `reread` gives or else from a copy that is kept.
    /// Throws std::runtime_error as DecodeImage does.
    static Asset<Texture> Decode(std::string_view file, std::function<std::string()> reread = {});
    /// The same, but only the size is read now: the texels are first decoded when they are read, so that a game which
    /// draws nothing holds none. Throws std::runtime_error when the file's header is not that of an image.
    static Asset<Texture> DecodeWhenRead(std::string_view file, std::function<std::string()> reread);

    static Asset<Texture> White();
    static Asset<Texture> Black();

    int Width() const { return m_size.x; }
    int Height() const { return m_size.y; }
    Vec2i Size() const { return m_size; }
    int LayerCount() const { return m_layers; }
    TextureFormat Format() const { return m_format; }
    TextureDimension Dimension() const {
        return m_cube ? TextureDimension::Cube : m_layers > 1 ? TextureDimension::Array : TextureDimension::Flat;
    }

    /// Row by row and layer by layer: one byte a texel for R8, four bytes for Rgba8, four floats for the others.
    /// Empty for a render texture. Texels that were let go are decoded again, on the thread that draws.
    std::span<const uint8_t> Bytes() const;
    /// The same, to be changed before the next draw. They are then kept.
    std::span<uint8_t> EditBytes();
    /// Whether Bytes() has texels to give, without decoding them.
    bool HasTexels() const { return !m_bytes.empty() || m_reread; }
    /// Frees the texels if they can be decoded again: a device calls it once it holds a copy of them.
    void LetGoOfTexels() const;
    /// Frees the device's copy if the texels are at hand or can be decoded again, for a texture that is not to be drawn
    /// for a while: a draw that does come makes the copy anew from them. On the thread that draws.
    void LetGoOfDeviceCopy() const;
    /// Whether every texel is opaque and on the levels of 5-6-5 colour (see RoundToRgb565), so that a device can hold
    /// the texture in 16 bits a texel and show the same colours. Told by the picture it is made of; a change of the
    /// texels ends it.
    /// Texels that were never decoded are decoded to tell.
    bool IsOnRgb565Levels() const;
    /// Of the first layer. These throw outside the texture.
    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);

    /// Differs after every change of the texels.
    uint32_t Version() const { return m_version; }
    DeviceSlot& OnDevice() const { return m_onDevice; }

    FilterMode Filter = FilterMode::Bilinear;
    WrapMode Wrap = WrapMode::Clamp;
    bool Mipmaps = false;       ///< Read when the texture is first drawn.
    bool ComparesDepth = false; ///< For a shadow map: sampling tells how lit a depth is.

protected:
    /// With no texels in memory.
    Texture(Vec2i size, TextureFormat format) : m_size(glm::max(size, 1)), m_format(format) {}
    void MakeCube() {
        m_cube = true;
        m_size.y = m_size.x;
    }

private:
    size_t OffsetOf(int x, int y) const;

    Vec2i m_size{1};
    int m_layers = 1;
    bool m_cube = false;
    TextureFormat m_format = TextureFormat::Rgba8;
    mutable std::vector<uint8_t> m_bytes;
    std::function<std::string()> m_reread; ///< The file, when the texels can be decoded again from it.
    uint32_t m_version = 1;
    mutable bool m_onRgb565Levels = false;
    mutable bool m_levelsKnown = true; ///< False until texels that are decoded when read are first decoded.
    mutable DeviceSlot m_onDevice;
};

struct RenderTextureDescriptor {
    int Width = 1;
    int Height = 1;
    TextureFormat Format = TextureFormat::Default;
    int DepthBits = 0; ///< 0 for no depth buffer; up to 16 gives 16 bits, and more gives 24.
    int MsaaSamples = 1;
    bool BindMultisampled = false;
    TextureDimension Dimension = TextureDimension::Flat; ///< A cube is as high as it is wide.
    bool Mipmaps = false; ///< Of a cube: the levels are filled by GraphicsDevice::GenerateMipmaps.

    Vec2i Size() const { return {Width, Height}; }
    bool operator==(const RenderTextureDescriptor&) const = default;
};

/// At least 1 x 1, whatever is asked for.
class RenderTexture final : public Texture {
public:
    explicit RenderTexture(const RenderTextureDescriptor& descriptor);

    const RenderTextureDescriptor& Descriptor() const { return m_descriptor; }
    /// A texture of its own, so that it can be sampled or paired with other colours. A depth texture is its own depth.
    const RenderTexture* DepthBuffer() const { return Format() == TextureFormat::Depth ? this : m_depth.Get(); }
    /// Names the depth buffer too.
    void Rename(const std::string& name);

private:
    RenderTextureDescriptor m_descriptor;
    Asset<RenderTexture> m_depth;
};

} // namespace Platform
