/*
 * Wires the services to one server and starts it once their callbacks are in place. The content
 * and advert services ask the backend about tokens, through lambdas that hold this object's
 * address.
 */
#include "server/StandIns.h"

namespace Orvo::Server {

// An empty BuiltFolder is passed on as empty, because appending to it would name a relative
// "server" folder.
StandIns::StandIns(const StandInSettings& settings)
    : m_server({}, settings.Port),
      m_backend(m_server, {.StateFolder = settings.StateFolder,
                           .DataFolder = settings.ContentFolder / "server",
                           .BuiltFolder =
                               settings.BuiltFolder.empty() ? std::filesystem::path() : settings.BuiltFolder / "server",
                           .Log = settings.Log}),
      m_content(m_server, {.Folder = settings.ContentFolder / "cdn",
                           .CheckToken = [this](const std::string& token,
                                                const std::string&) { return m_backend.IsLiveToken(token); }}),
      m_adverts(m_server, settings.Adverts) {
    m_adverts.SetGrant([this](const AdvertReward& reward) { return m_backend.GrantAdvert(reward); });
    m_adverts.SetPlayers([this](const std::string& token) { return m_backend.PlayerOfToken(token); });
    m_server.Start();
}

StandIns::~StandIns() {
    m_server.Stop();
}

} // namespace Orvo::Server
