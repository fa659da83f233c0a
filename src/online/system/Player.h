// A player of a platform's games service, with his picture, and the form in which a native sign-in plugin sends one
// as JSON: the picture as raw texels, four bytes each (red, green, blue, alpha), row by row, in Base64.
#pragma once

#include "core/Namespaces.h"
#include "platform/reflect/Asset.h"

#include <cstdint>
#include <string>

namespace Platform {
class Texture;
}

namespace Orvo::Velmora {

class Player {
public:
    std::string playerId;
    std::string displayName;
    Asset<Texture> profilePhoto; ///< None without a picture.
};

struct SerializedPlayer {
    /// The player, with a picture only when the text decodes to enough texels for a size above 0: a picture that
    /// cannot be read is left out, never read past its bytes.
    Player deserialize() const;

    std::string playerId;
    std::string displayName;
    std::string profilePhotoBase64;
    std::int32_t profilePhotoWidth = 0;
    std::int32_t profilePhotoHeight = 0;
};

} // namespace Orvo::Velmora
