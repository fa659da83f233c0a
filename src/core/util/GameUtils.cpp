#include "core/util/GameUtils.h"

#include "core/math/MathUtils.h"
#include "platform/device/Crypto.h"
#include "platform/graphics/Texture.h"

namespace Orvo::Utils::GameUtils {
namespace {

Image ImageOf(const Texture& texture) {
    Image image(texture.Width(), texture.Height());
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x)
            image.Set(x, y, texture.Pixel(x, y));
    }
    return image;
}

} // namespace

std::string MD5Sum(ByteView bytes) {
    return ToHex(Crypto::Md5(bytes));
}

std::optional<Bytes> GetTextureBytes(const Texture& texture, std::string_view uri) {
    if (uri.ends_with("png"))
        return ToBytes(EncodePng(ImageOf(texture)));
    if (uri.ends_with("jpg"))
        return ToBytes(EncodeJpeg(ImageOf(texture)));
    if (uri.ends_with("tga"))
        return ToBytes(EncodeTga(ImageOf(texture)));
    return std::nullopt;
}

int WrapIndex(int index, int indexMax) {
    if (indexMax <= 0)
        throw std::out_of_range("indexMax");
    return MathUtils::Wrap(index, 0, indexMax);
}

} // namespace Orvo::Utils::GameUtils
