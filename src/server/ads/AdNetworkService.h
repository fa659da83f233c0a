// The stand-in for the advert network. It fills a request for an advert with a short video, and when the game reports
// that a video was watched to its end, it has the game's backend grant the reward, through the grant that the
// backend registers, before it answers. Each advert pays once.
//
//   POST /ads/fill      {"appKey"}                                           ->  {"Result": {"adId", "seconds"}}
//   POST /ads/complete  {"appKey", "adId", "placement", "serverParameters"}  ->  {"Result": {"rewarded": true}}
//   a refusal: {"Error": {"Code", "Name", "Message"}} with status 400
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvo::Server {

class LocalServer;

/// What a watched advert asks the backend to grant: the parameters that the game set for it, in their order.
struct AdvertReward {
    std::string Placement;
    std::vector<std::pair<std::string, std::string>> ServerParameters;
    /// The value of a parameter, empty when it is missing.
    std::string Parameter(std::string_view name) const;
};

/// Nothing on success, else the reason for a refusal. Called on the server's threads, one call at a time.
using AdvertGrant = std::function<std::optional<std::string>(const AdvertReward&)>;

struct AdNetworkSettings {
    std::string AppKey = "vkz-android"; ///< The game's key, as its advert settings name it.
    double VideoSeconds = 6.0;
};

class AdNetworkService {
public:
    /// Adds its routes to a server that has not started yet.
    AdNetworkService(LocalServer& server, AdNetworkSettings settings);
    ~AdNetworkService();

    /// The backend's rules for what an advert pays. Until one is set, every reward is refused.
    void SetGrant(AdvertGrant grant);

private:
    class Handlers;
    std::shared_ptr<Handlers> m_handlers;
};

} // namespace Orvo::Server
