// A player as a sign-in service knows them, and as the backend does.
#pragma once

#include "core/Namespaces.h"
#include "platform/reflect/Asset.h"

#include <string>

namespace Platform {
class Texture;
}

namespace Orvo::Velmora {

class PlayerProfile {
public:
    virtual ~PlayerProfile() = default;

    bool IsAnonymous() const { return Email.empty(); }

    std::string Id; ///< On that service.
    std::string Email;
    std::string DisplayName;
    std::string AvatarUrl;
    Asset<Texture> AvatarTexture;
};

class BackendPlayerProfile : public PlayerProfile {
public:
    std::string TitleId;  ///< The player's account in this game, with which every cloud function is called.
    std::string EntityId; ///< Whom the token belongs to. The player's stored files are addressed by it.
    std::string EntityType;
    std::string EntityToken;
};

} // namespace Orvo::Velmora
