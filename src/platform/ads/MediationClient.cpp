// The advert network's stand-in answers JSON posts, {"Result": ...} or {"Error": {"Code", "Name", "Message"}}:
//
//   /ads/fill      {"appKey"}                                           ->  {"adId", "seconds"}
//   /ads/complete  {"appKey", "adId", "placement", "serverParameters"}  ->  {"rewarded": true}, once the reward is
//                                                                           granted
#include "platform/ads/MediationClient.h"

#include "platform/ads/MediationSettings.h"
#include "platform/ads/RewardedVideoPlayer.h"
#include "platform/assets/AssetStore.h"
#include "platform/device/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Template.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Platform::Ads {
namespace {

using Json = nlohmann::json;

constexpr float TimeoutSeconds = 15.0f;
constexpr std::uint64_t MaxReplyBytes = 64u << 10;

enum ErrorCode { NoAdvert = 509, GrantFailed = 520 };

} // namespace

MediationClient::MediationClient() = default;

MediationClient::~MediationClient() {
    Destroy(m_view);
}

void MediationClient::Init(std::string appKey) {
    if (appKey == m_appKey && (m_ready || m_fetching))
        return;
    m_appKey = std::move(appKey);
    m_ready.reset();
    Fetch();
}

void MediationClient::SetRewardedVideoServerParameters(OrderedMap<std::string, std::string> parameters) {
    m_parameters = std::move(parameters);
}

void MediationClient::ShowRewardedVideo(std::string placement) {
    if (!IsRewardedVideoAvailable()) {
        RewardedVideoAdShowFailed.Raise(MediationError{NoAdvert, "No advert is ready to be shown"});
        return;
    }
    const Ref<SceneObject> view = Assets().Load<Template>(ViewAddress)->Instantiate();
    view->SurviveSceneChanges();
    m_view = view;
    m_showing = true;
    RewardedVideoAvailabilityChanged.Raise(false);
    RewardedVideoAdOpened.Raise();
    view->GetComponentInChildren<RewardedVideoPlayer>(true)->Play(*this, std::move(placement), m_ready->Seconds);
    RewardedVideoAdStarted.Raise();
}

void MediationClient::Fetch() {
    m_fetching = true;
    Post("fill", Json{{"appKey", m_appKey}}.dump(), [this](const std::string* result) {
        m_fetching = false;
        const Json advert = result ? Json::parse(*result, nullptr, false) : Json();
        if (!advert.is_object() || !advert.value("adId", Json()).is_string() ||
            !advert.value("seconds", Json()).is_number()) {
            Log::Info("No advert could be fetched");
            return;
        }
        m_ready = Advert{advert["adId"], std::clamp(advert["seconds"].get<double>(), 0.0, 60.0)};
        if (!m_showing)
            RewardedVideoAvailabilityChanged.Raise(true);
    });
}

void MediationClient::OnWatched(const std::string& placement) {
    RewardedVideoAdEnded.Raise();
    Json parameters = Json::object();
    for (const auto& [name, value] : m_parameters)
        parameters[name] = value;
    const Json body = {
        {"appKey", m_appKey}, {"adId", m_ready->Id}, {"placement", placement}, {"serverParameters", parameters}};
    m_granting = true;
    Post("complete", body.dump(), [this, placement, view = m_view](const std::string* result) {
        m_granting = false;
        const Json answer = result ? Json::parse(*result, nullptr, false) : Json();
        const bool rewarded = answer.is_object() && answer.value("rewarded", false);
        // The order that the game relies on: rewarded, once granted, and then closed.
        if (rewarded)
            RewardedVideoAdRewarded.Raise(placement);
        else
            RewardedVideoAdShowFailed.Raise(MediationError{GrantFailed, "The reward could not be granted"});
        if (const Ref<RewardedVideoPlayer> player =
                view ? view->GetComponentInChildren<RewardedVideoPlayer>(true) : nullptr)
            player->Conclude(rewarded);
        if (std::exchange(m_closePending, false))
            OnClosed();
    });
}

void MediationClient::OnClosed() {
    // A view closed while the network grants is reported closed only after the grant's outcome.
    if (m_granting) {
        m_closePending = true;
        return;
    }
    m_showing = false;
    m_view = nullptr;
    RewardedVideoAdClosed.Raise();
    // Each advert is shown once.
    m_ready.reset();
    Fetch();
}

void MediationClient::Post(std::string_view question, std::string body,
                           std::function<void(const std::string* result)> answer) {
    const std::shared_ptr<HttpCall> call = Http().Send({.Method = HttpMethod::Post,
                                                        .Url = NetworkOrigin + "/ads/" + std::string(question),
                                                        .Headers = {{"Content-Type", "application/json"}},
                                                        .Body = std::move(body),
                                                        .TimeoutSeconds = TimeoutSeconds,
                                                        .MaxReplyBytes = MaxReplyBytes});
    m_calls.push_back(call);
    call->Completed.Add(this, [this, answer, held = call.get()](const HttpResponse& response) {
        // The client keeps only weak pointers to its calls, so this one is held until its answer.
        const auto kept = std::ranges::find(m_calls, held, &std::shared_ptr<HttpCall>::get);
        const std::shared_ptr<HttpCall> call = kept != m_calls.end() ? *kept : nullptr;
        if (call)
            m_calls.erase(kept);
        const Json reply = Json::parse(response.Body, nullptr, false);
        if (response.Failed() || !reply.is_object() || !reply.contains("Result")) {
            Log::Info("The advert network refused {0}: {1}", response.Failed() ? response.ErrorText() : "",
                      reply.is_object() && reply.contains("Error") ? reply["Error"].value("Message", "") : "");
            return answer(nullptr);
        }
        const std::string result = reply["Result"].dump();
        answer(&result);
    });
}

} // namespace Platform::Ads

namespace Platform::Ads {

REFLECT(MediationSettings, DataAsset) {
    FIELD(AndroidAppKey);
    FIELD(IOSAppKey);
}

} // namespace Platform::Ads
