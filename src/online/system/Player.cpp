/*
 * Builds a Player from the record that a sign-in plugin sends, turning its Base64 picture into an
 * RGBA texture. Size and amount of texels are checked before anything is copied, and a picture
 * that fails costs only the picture: the id and the name still come through.
 */
#include "online/system/Player.h"

#include "platform/device/Bytes.h"
#include "platform/device/Log.h"
#include "platform/graphics/Texture.h"
#include "platform/reflect/Reflect.h"

#include <algorithm>

namespace Orvo::Velmora {

REFLECT(SerializedPlayer) {
    FIELD(playerId);
    FIELD(displayName);
    FIELD(profilePhotoBase64);
    FIELD(profilePhotoWidth);
    FIELD(profilePhotoHeight);
}

namespace {

constexpr std::int32_t MaxSide = 4096; ///< Texels; a platform's pictures are far smaller.
constexpr std::size_t TexelBytes = 4;

Asset<Texture> Photo(const SerializedPlayer& player) {
    if (player.profilePhotoBase64.empty())
        return nullptr;
    const std::int32_t width = player.profilePhotoWidth;
    const std::int32_t height = player.profilePhotoHeight;
    // Has to precede the casts below, which would turn a negative side into a huge unsigned one.
    // The largest picture allowed takes 4096 x 4096 x 4 = 67,108,864 bytes.
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) {
        Log::Warning("The picture of player {0} has no usable size: {1} x {2}", player.playerId, width, height);
        return nullptr;
    }
    const std::optional<Bytes> texels = Base64::Decode(player.profilePhotoBase64);
    const std::size_t needed = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * TexelBytes;
    // A 2 x 2 picture needs 16 bytes: 15 are refused, and of 20 the first 16 are used.
    if (!texels || texels->size() < needed) {
        Log::Warning("The picture of player {0} is not {1} x {2} texels of Base64", player.playerId, width, height);
        return nullptr;
    }
    const auto texture = MakeAsset<Texture>(width, height, TextureFormat::Rgba8);
    std::ranges::copy_n(texels->begin(), static_cast<std::ptrdiff_t>(needed), texture->EditBytes().begin());
    return texture;
}

} // namespace

Player SerializedPlayer::deserialize() const {
    return {.playerId = playerId, .displayName = displayName, .profilePhoto = Photo(*this)};
}

} // namespace Orvo::Velmora
