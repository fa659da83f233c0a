// The Apple games service's native plugin. Its eight entry points exist only on Apple devices, where the plugin
// answers authentication and player data by calling its bridge back with JSON. This build has no such plugin: each
// entry point throws NotImplemented. A test installs a plugin of its own.
#pragma once

#include "platform/scene/Runtime.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Platform {

struct NotImplemented : std::logic_error {
    using std::logic_error::logic_error;
};

class GameCenterNative {
public:
    virtual ~GameCenterNative() = default;

    virtual void gkp_init();
    virtual void gkp_authenticate();
    /// The bridge's object and method names, which the plugin calls with its JSON answers.
    virtual void gkp_setAuthenticateCallback(const std::string& objectName, const std::string& methodName);
    virtual void gkp_setLoadPlayersDataCallback(const std::string& objectName, const std::string& methodName);
    virtual std::string gkp_playerAlias();
    virtual bool gkp_isPlayerAuthenticated();
    virtual void gkp_loadPlayersData(const std::vector<std::string>& playersIDs, int idsCount, bool loadProfileImages,
                                     bool loadLargeProfileImages);
    virtual std::string gkp_playerIdentifier();
};

class GameCenterPlugin final : public Service {
public:
    std::unique_ptr<GameCenterNative> Native = std::make_unique<GameCenterNative>();
};

inline GameCenterNative& GameCenter() {
    return *Runtime::Use<GameCenterPlugin>().Native;
}

} // namespace Platform
