// The stand-in for the advert network. It fills a request for an advert with a short video, and when the game reports
// that a video was watched to its end, it has the game's backend grant the reward, through the grant that the
// backend registers, before it answers. Each advert pays once.
//
// Every call carries the player's session token of the backend (X-Session-Token), and an advert is the player's
// whose token filled it. Starting the video names what it rewards, with the server parameters, and the network keeps
// them and the moment: the reward is paid only to that player, for what the start named, once the video's length has
// passed since, and only to a completion that brings the reward hash that the start was answered with.
//
//   POST /ads/fill      {"appKey"}                                           ->  {"Result": {"adId", "seconds"}}
//   POST /ads/start     {"appKey", "adId", "placement", "serverParameters"}  ->  {"Result": {"rewardHash"}}
//   POST /ads/complete  {"appKey", "adId", "rewardHash"}                     ->  {"Result": {"rewarded": true}}
//   a refusal: {"Error": {"Code", "Name", "Message"}} with status 400; "AdvertNotOver" also gives "SecondsLeft"
#pragma once

#include <chrono>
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
/// The id of the player whose live session token this is; none for any other.
using AdvertPlayers = std::function<std::optional<std::string>(const std::string& token)>;

struct AdNetworkSettings {
    std::string AppKey = "vkz-android"; ///< The game's key, as its advert settings name it.
    double VideoSeconds = 6.0;
    std::function<std::chrono::steady_clock::time_point()> Now = std::chrono::steady_clock::now;
};

class AdNetworkService {
public:
    /// Adds its routes to a server that has not started yet.
    AdNetworkService(LocalServer& server, AdNetworkSettings settings);
    ~AdNetworkService();

    /// The backend's rules for what an advert pays. Until one is set, every reward is refused.
    void SetGrant(AdvertGrant grant);
    /// The backend's players. Until they are set, every call is refused.
    void SetPlayers(AdvertPlayers players);

private:
    class Handlers;
    std::shared_ptr<Handlers> m_handlers;
};

} // namespace Orvo::Server
