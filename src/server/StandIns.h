// All the stand-ins for the hosted services on one local server: the content network, the advert network and the
// backend, with the areas that the backend mounts. The game runs them inside its own process; vkz-server runs the same
// alone.
#pragma once

#include "server/LocalServer.h"
#include "server/ads/AdNetworkService.h"
#include "server/backend/BackendServer.h"
#include "server/content/ContentService.h"

#include <filesystem>
#include <functional>
#include <string>

namespace Orvo::Server {

struct StandInSettings {
    int Port = 0;                        ///< 0 for a free one.
    std::filesystem::path ContentFolder; ///< The packed content: its cdn/ is published, its server/ holds the rules.
    std::filesystem::path StateFolder;   ///< The backend's database.
    /// The build's own rules, when ContentFolder is the authored data/ rather than packed content: its generated/.
    std::filesystem::path BuiltFolder;
    std::function<void(const std::string&)> Log;
    AdNetworkSettings Adverts;
};

class StandIns {
public:
    /// Starts answering at once.
    explicit StandIns(const StandInSettings& settings);
    /// Stops answering before the services that the routes use go.
    ~StandIns();

    const std::string& Origin() const { return m_server.Origin(); }
    BackendServer& Backend() { return m_backend; }

private:
    LocalServer m_server;
    BackendServer m_backend;
    ContentService m_content;
    AdNetworkService m_adverts; ///< Grants through the backend.
};

} // namespace Orvo::Server
