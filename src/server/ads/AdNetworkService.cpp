/*
 * Answers three POST calls that take an advert from filled to started to paid. Fill hands out an
 * id bound to the session's player, Start fixes the reward and the start time, and Complete calls
 * the grant once the video's length has passed. Open adverts live in one list, which a single
 * mutex guards together with the two callbacks. An advert leaves the list when it is paid or when
 * a cap pushes it out.
 */
#include "server/ads/AdNetworkService.h"

#include "server/LocalServer.h"
#include "server/backend/JsonText.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/rand.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace Orvo::Server {
namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr const char* TokenHeader = "X-Session-Token";
constexpr std::size_t MaxBodyBytes = 64u << 10;
constexpr std::size_t MaxOpenAdverts = 1000; ///< Filled and not yet paid; the oldest go first.
constexpr std::size_t MaxOpenOfAPlayer = 4;  ///< Likewise, of one player, so that none can push out another's.
constexpr std::size_t RewardHashLength = 32; ///< Lower-case hexadecimal digits.

void Answer(httplib::Response& response, const Json& result) {
    response.set_content(Json{{"Result", result}}.dump(), "application/json");
}

// Each refusal has status 400, so a client tells them apart by Name. Members of `more` are merged
// into the error object; the default is a JSON null, which adds nothing.
void Refuse(httplib::Response& response, std::string_view name, std::string_view message, Json more = {}) {
    Json error = {{"Code", 400}, {"Name", name}, {"Message", message}};
    if (more.is_object())
        error.update(more);
    response.status = 400;
    response.set_content(Json{{"Error", error}}.dump(), "application/json");
}

// Gives 32 hexadecimal digits for 16 bytes. The format applies to each byte, so a byte of 10
// becomes "0a" and the length stays fixed.
std::string RandomId() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("No random bytes for an advert");
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

bool IsRewardHash(const std::string& hash) {
    return hash.size() == RewardHashLength &&
           std::ranges::all_of(hash, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

/// A text member of the body, or none.
std::optional<std::string> TextOf(const Json& body, const char* name) {
    // A member of another type counts as absent, and so does any member when the body is not an
    // object.
    const auto found = body.find(name);
    return found != body.end() && found->is_string() ? std::optional(found->get<std::string>()) : std::nullopt;
}

} // namespace

std::string AdvertReward::Parameter(std::string_view name) const {
    // The first parameter of that name wins. A missing one reads as empty text, which callers
    // cannot tell from one that was sent empty.
    for (const auto& [key, value] : ServerParameters)
        if (key == name)
            return value;
    return {};
}

// Holds the state behind the routes. Calls can arrive on several threads, so the list and the
// callbacks are touched only with m_turn held.
class AdNetworkService::Handlers {
public:
    explicit Handlers(AdNetworkSettings settings) : m_settings(std::move(settings)) {}

    void SetGrant(AdvertGrant grant) {
        const std::lock_guard lock(m_turn);
        m_grant = std::move(grant);
    }
    void SetPlayers(AdvertPlayers players) {
        const std::lock_guard lock(m_turn);
        m_players = std::move(players);
    }

    void Fill(const httplib::Request& request, httplib::Response& response) {
        const Json body = ParseJson(request.body);
        if (!IsOurs(body))
            return Refuse(response, "UnknownApp", "appKey: not a key of this network");
        const std::lock_guard lock(m_turn);
        const std::optional<std::string> player = PlayerOf(request);
        if (!player)
            return RefuseStranger(response);
        const auto isTheirs = [&](const Advert& advert) { return advert.Player == *player; };
        // The list is in order of filling, so the first match is the player's oldest. A player
        // with four open adverts who asks for a fifth loses that one, even if its video has
        // started, and has four again.
        if (std::ranges::count_if(m_open, isTheirs) >= static_cast<std::ptrdiff_t>(MaxOpenOfAPlayer))
            m_open.erase(std::ranges::find_if(m_open, isTheirs));
        // Tested after the player's own cap, since the erase there may already have made room.
        if (m_open.size() >= MaxOpenAdverts)
            m_open.erase(m_open.begin());
        m_open.push_back({.Id = RandomId(), .Player = *player});
        Answer(response, {{"adId", m_open.back().Id}, {"seconds", m_settings.VideoSeconds}});
    }

    /// The video begins: what it rewards is fixed now, and its length counted from now.
    void Start(const httplib::Request& request, httplib::Response& response) {
        const Json body = ParseJson(request.body);
        if (!IsOurs(body))
            return Refuse(response, "UnknownApp", "appKey: not a key of this network");
        const std::optional<std::string> placement = TextOf(body, "placement");
        if (!TextOf(body, "adId") || !placement)
            return Refuse(response, "InvalidRequest", "adId, placement: must be texts");
        AdvertReward reward{*placement, {}};
        // Absent parameters become an empty object, which passes this test and is then refused for
        // its missing rewardHash.
        const Json parameters = body.value("serverParameters", Json::object());
        if (!parameters.is_object())
            return Refuse(response, "InvalidRequest", "serverParameters: must be an object");
        for (const auto& [name, value] : parameters.items()) {
            if (!value.is_string())
                return Refuse(response, "InvalidRequest", fmt::format("serverParameters.{0}: must be a text", name));
            reward.ServerParameters.emplace_back(name, value);
        }
        // Copied out here because the reward is moved into the advert below, while the hash is
        // still needed after that.
        const std::string hash = reward.Parameter("rewardHash");
        if (!IsRewardHash(hash))
            return Refuse(response, "InvalidRequest",
                          "serverParameters.rewardHash: must be 32 lower-case hexadecimal digits");

        // Taken once the body has been checked, so malformed calls do not wait for it. It must
        // stay held to the end: `advert` points into m_open, where another call's insertion or
        // erasure could invalidate it.
        const std::lock_guard lock(m_turn);
        const std::optional<std::string> player = PlayerOf(request);
        if (!player)
            return RefuseStranger(response);
        // A missing playerId reads as empty and does not match a player's id either.
        if (reward.Parameter("playerId") != *player)
            return Refuse(response, "NotYourPlayer", "serverParameters.playerId: not the player of this session");
        Advert* advert = Find(body["adId"].get<std::string>(), *player);
        if (!advert)
            return Refuse(response, "UnknownAdvert", "adId: not an advert that was filled for this player");
        // A second start would replace the reward and restart the clock.
        if (advert->Started)
            return Refuse(response, "AdvertStarted", "adId: this advert has been started already");
        if (std::ranges::any_of(m_open, [&](const Advert& open) { return open.Started && open.Hash == hash; }))
            return Refuse(response, "InvalidRequest", "serverParameters.rewardHash: names another advert already");
        // Nothing of the advert is written before this point, so a refused start leaves it as it
        // was filled and the client can try again.
        advert->Reward = std::move(reward);
        advert->Hash = hash;
        advert->Started = m_settings.Now();
        Answer(response, {{"rewardHash", hash}});
    }

    void Complete(const httplib::Request& request, httplib::Response& response) {
        const Json body = ParseJson(request.body);
        if (!IsOurs(body))
            return Refuse(response, "UnknownApp", "appKey: not a key of this network");
        const std::optional<std::string> id = TextOf(body, "adId");
        const std::optional<std::string> hash = TextOf(body, "rewardHash");
        if (!id || !hash)
            return Refuse(response, "InvalidRequest", "adId, rewardHash: must be texts");

        // One at a time, so that one advert cannot be paid twice by two answers at once.
        const std::lock_guard lock(m_turn);
        const std::optional<std::string> player = PlayerOf(request);
        if (!player)
            return RefuseStranger(response);
        Advert* advert = Find(*id, *player);
        if (!advert)
            return Refuse(response, "UnknownAdvert", "adId: not an advert of this player that waits to be watched");
        // Must come before the time is computed, which dereferences Started.
        if (!advert->Started)
            return Refuse(response, "AdvertNotStarted", "adId: this advert's video has not been started");
        if (*hash != advert->Hash)
            return Refuse(response, "WrongRewardHash", "rewardHash: not the one that this advert was started with");
        const double played = std::chrono::duration<double>(m_settings.Now() - *advert->Started).count();
        if (played < m_settings.VideoSeconds) {
            // Rounded up to whole milliseconds, so that a wait never reads as zero: with 0.0004
            // seconds left the answer says 0.001, and with 17.6544 it says 17.655.
            const double left = std::ceil((m_settings.VideoSeconds - played) * 1000.0) / 1000.0;
            return Refuse(response, "AdvertNotOver", fmt::format("adId: the video has {0:.3f} seconds left", left),
                          {{"SecondsLeft", left}});
        }
        // This refusal, like the others here, keeps the advert open, so the same call can succeed
        // later.
        if (!m_grant)
            return Refuse(response, "NoGrant", "The backend grants no rewards for adverts");
        // An empty result means granted; a text is the reason for refusal. The grant runs with
        // m_turn held, so it must not call SetGrant or SetPlayers, which would wait for the same
        // mutex.
        if (const std::optional<std::string> refusal = m_grant(advert->Reward))
            return Refuse(response, "GrantRefused", *refusal);
        // Erased only after the grant succeeded, which makes a repeated call end in UnknownAdvert.
        // Entries are matched by address, and `advert` must not be used afterwards.
        std::erase_if(m_open, [&](const Advert& open) { return &open == advert; });
        Answer(response, {{"rewarded", true}});
    }

private:
    struct Advert {
        std::string Id;
        std::string Player;
        // Empty until Start; Reward and Hash have no content before then either.
        std::optional<Clock::time_point> Started;
        AdvertReward Reward; ///< From the start.
        std::string Hash;
    };

    // A missing or non-text appKey gives an empty optional, which equals no key.
    bool IsOurs(const Json& body) const { return body.is_object() && TextOf(body, "appKey") == m_settings.AppKey; }

    /// The caller's player, by the token that the call carries. With m_turn held.
    std::optional<std::string> PlayerOf(const httplib::Request& request) const {
        // A missing header reads as empty text, and without a player lookup each caller counts as
        // a stranger.
        const std::string token = request.get_header_value(TokenHeader);
        if (token.empty() || !m_players)
            return std::nullopt;
        return m_players(token);
    }
    static void RefuseStranger(httplib::Response& response) {
        Refuse(response, "NotAuthenticated",
               fmt::format("{0}: no live session of a player of the backend", TokenHeader));
    }

    // Another player's advert gives null just like an unknown id. The pointer is good only while
    // m_turn is held and until m_open changes.
    Advert* Find(const std::string& id, const std::string& player) {
        const auto found =
            std::ranges::find_if(m_open, [&](const Advert& open) { return open.Id == id && open.Player == player; });
        return found != m_open.end() ? &*found : nullptr;
    }

    AdNetworkSettings m_settings;
    std::mutex m_turn;
    AdvertGrant m_grant;
    AdvertPlayers m_players;
    std::vector<Advert> m_open; ///< In the order they were filled.
};

AdNetworkService::AdNetworkService(LocalServer& server, AdNetworkSettings settings)
    : m_handlers(std::make_shared<Handlers>(std::move(settings))) {
    // Each route holds its own share of the handlers, so they outlive this service for as long as
    // the server keeps the routes.
    const auto guarded = [handlers =
                              m_handlers](void (Handlers::*method)(const httplib::Request&, httplib::Response&)) {
        return [handlers, method](const httplib::Request& request, httplib::Response& response) {
            // Tested before anything is parsed: 65536 bytes still pass, one more is refused.
            if (request.body.size() > MaxBodyBytes)
                return Refuse(response, "RequestTooLarge", "The body is larger than an advert call takes");
            (*handlers.*method)(request, response);
        };
    };
    server.Routes().Post("/ads/fill", guarded(&Handlers::Fill));
    server.Routes().Post("/ads/start", guarded(&Handlers::Start));
    server.Routes().Post("/ads/complete", guarded(&Handlers::Complete));
}

AdNetworkService::~AdNetworkService() = default;

void AdNetworkService::SetGrant(AdvertGrant grant) {
    m_handlers->SetGrant(std::move(grant));
}

void AdNetworkService::SetPlayers(AdvertPlayers players) {
    m_handlers->SetPlayers(std::move(players));
}

} // namespace Orvo::Server
