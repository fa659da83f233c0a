#include "server/ads/AdNetworkService.h"

#include "server/LocalServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/rand.h>

#include <fmt/format.h>

#include <mutex>
#include <set>

namespace Orvo::Server {
namespace {

using Json = nlohmann::json;

constexpr std::size_t MaxBodyBytes = 64u << 10;
constexpr std::size_t MaxOpenAdverts = 1000; ///< Filled and not yet watched; the oldest go first.

void Answer(httplib::Response& response, const Json& result) {
    response.set_content(Json{{"Result", result}}.dump(), "application/json");
}

void Refuse(httplib::Response& response, std::string_view name, std::string_view message) {
    response.status = 400;
    response.set_content(Json{{"Error", {{"Code", 400}, {"Name", name}, {"Message", message}}}}.dump(),
                         "application/json");
}

std::string RandomId() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("No random bytes for an advert");
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

} // namespace

std::string AdvertReward::Parameter(std::string_view name) const {
    for (const auto& [key, value] : ServerParameters)
        if (key == name)
            return value;
    return {};
}

class AdNetworkService::Handlers {
public:
    explicit Handlers(AdNetworkSettings settings) : m_settings(std::move(settings)) {}

    void SetGrant(AdvertGrant grant) {
        const std::lock_guard lock(m_turn);
        m_grant = std::move(grant);
    }

    void Fill(const httplib::Request& request, httplib::Response& response) {
        const Json body = Json::parse(request.body, nullptr, false);
        if (!IsOurs(body))
            return Refuse(response, "UnknownApp", "appKey: not a key of this network");
        const std::lock_guard lock(m_turn);
        const std::string id = RandomId();
        m_open.push_back(id);
        if (m_open.size() > MaxOpenAdverts)
            m_open.erase(m_open.begin());
        Answer(response, {{"adId", id}, {"seconds", m_settings.VideoSeconds}});
    }

    void Complete(const httplib::Request& request, httplib::Response& response) {
        const Json body = Json::parse(request.body, nullptr, false);
        if (!IsOurs(body))
            return Refuse(response, "UnknownApp", "appKey: not a key of this network");
        if (!body.value("adId", Json()).is_string() || !body.value("placement", Json()).is_string())
            return Refuse(response, "InvalidRequest", "adId, placement: must be texts");
        AdvertReward reward{body["placement"], {}};
        const Json parameters = body.value("serverParameters", Json::object());
        if (!parameters.is_object())
            return Refuse(response, "InvalidRequest", "serverParameters: must be an object");
        for (const auto& [name, value] : parameters.items()) {
            if (!value.is_string())
                return Refuse(response, "InvalidRequest", fmt::format("serverParameters.{0}: must be a text", name));
            reward.ServerParameters.emplace_back(name, value);
        }

        // One at a time, so that one advert cannot be paid twice by two answers at once.
        const std::lock_guard lock(m_turn);
        const auto open = std::ranges::find(m_open, body["adId"].get<std::string>());
        if (open == m_open.end())
            return Refuse(response, "UnknownAdvert", "adId: not an advert that waits to be watched");
        if (!m_grant)
            return Refuse(response, "NoGrant", "The backend grants no rewards for adverts");
        if (const std::optional<std::string> refusal = m_grant(reward))
            return Refuse(response, "GrantRefused", *refusal);
        m_open.erase(open);
        Answer(response, {{"rewarded", true}});
    }

private:
    bool IsOurs(const Json& body) const {
        return body.is_object() && body.value("appKey", Json()).is_string() &&
               body["appKey"].get<std::string>() == m_settings.AppKey;
    }

    AdNetworkSettings m_settings;
    std::mutex m_turn;
    AdvertGrant m_grant;
    std::vector<std::string> m_open;
};

AdNetworkService::AdNetworkService(LocalServer& server, AdNetworkSettings settings)
    : m_handlers(std::make_shared<Handlers>(std::move(settings))) {
    const auto guarded = [handlers =
                              m_handlers](void (Handlers::*method)(const httplib::Request&, httplib::Response&)) {
        return [handlers, method](const httplib::Request& request, httplib::Response& response) {
            if (request.body.size() > MaxBodyBytes)
                return Refuse(response, "RequestTooLarge", "The body is larger than an advert call takes");
            (*handlers.*method)(request, response);
        };
    };
    server.Routes().Post("/ads/fill", guarded(&Handlers::Fill));
    server.Routes().Post("/ads/complete", guarded(&Handlers::Complete));
}

AdNetworkService::~AdNetworkService() = default;

void AdNetworkService::SetGrant(AdvertGrant grant) {
    m_handlers->SetGrant(std::move(grant));
}

} // namespace Orvo::Server
