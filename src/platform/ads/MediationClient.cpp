// The advert network's stand-in answers JSON posts, each with the backend's session token, {"Result": ...} or
// {"Error": {"Code", "Name", "Message"}}:
//
//   /ads/fill      {"appKey"}                                           ->  {"adId", "seconds"}
//   /ads/start     {"appKey", "adId", "placement", "serverParameters"}  ->  {"rewardHash"}
//   /ads/complete  {"appKey", "adId", "rewardHash"}                     ->  {"rewarded": true}, once the reward is
//                                                                           granted; "AdvertNotOver" with
//                                                                           "SecondsLeft" when asked too early
#include "platform/ads/MediationClient.h"

#include "platform/ads/MediationSettings.h"
#include "platform/ads/RewardedVideoPlayer.h"
#include "platform/assets/AssetStore.h"
#include "platform/device/Log.h"
#include "platform/net/BackendClient.h"
#include "platform/net/HttpClient.h"
#include "platform/reflect/JsonDepth.h"
#include "platform/scene/Template.h"
#include "platform/scene/Time.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Platform::Ads {
namespace {

using Json = nlohmann::json;

constexpr float TimeoutSeconds = 15.0f;
constexpr std::uint64_t MaxReplyBytes = 64u << 10;
constexpr double FetchAgainSeconds = 2.0;
constexpr double LongestFetchWait = 60.0;
constexpr double MostSecondsAskingAgain = 30.0; ///< For a grant, past the video's end.
constexpr double LeastWait = 0.05;

enum ErrorCode { NoAdvert = 509, GrantFailed = 520 };

/// A discarded value for what is not JSON or nests too deeply.
Json ParseAnswer(std::string_view text) {
    // Parsing runs with exceptions off, so bad text gives a discarded value too, and callers need
    // only ask is_object().
    return NestsTooDeeply(text) ? Json(Json::value_t::discarded) : Json::parse(text, nullptr, false);
}

} // namespace

MediationClient::MediationClient() = default;

MediationClient::~MediationClient() {
    // The view survives scene changes, so it would otherwise stay behind when the client is gone.
    Destroy(m_view);
}

void MediationClient::Init(std::string appKey) {
    // Repeating the key is harmless while an advert is ready or on its way. With neither, the same
    // key fetches at once instead of sitting out the wait.
    if (appKey == m_appKey && (m_ready || m_fetching))
        return;
    m_appKey = std::move(appKey);
    // An advert fetched under another key is dropped.
    m_ready.reset();
    Fetch();
}

// Replaces the whole set. It is read when an advert is started, so a change does not reach one
// whose start was already posted.
void MediationClient::SetRewardedVideoServerParameters(OrderedMap<std::string, std::string> parameters) {
    m_parameters = std::move(parameters);
}

// Reports the advert as taken, has the network start it, and opens the view only once the network
// has answered with a reward hash. The availability check must imply that m_ready is set, since it
// is dereferenced below.
void MediationClient::ShowRewardedVideo(std::string placement) {
    if (!IsRewardedVideoAvailable()) {
        RewardedVideoAdShowFailed.Raise(MediationError{NoAdvert, "No advert is ready to be shown"});
        return;
    }
    m_showing = true;
    RewardedVideoAvailabilityChanged.Raise(false);
    Json parameters = Json::object();
    for (const auto& [name, value] : m_parameters)
        parameters[name] = value;
    const Json body = {
        {"appKey", m_appKey}, {"adId", m_ready->Id}, {"placement", placement}, {"serverParameters", parameters}};
    Post("start", body.dump(), [this, placement](const Reply& reply) {
        const Json started = reply.Result ? ParseAnswer(*reply.Result) : Json();
        // is_object() has to be asked first, because value() throws on anything but an object.
        if (!started.is_object() || !started.value("rewardHash", Json()).is_string()) {
            // Cleared before the new fetch, which announces its advert only while none is showing.
            m_showing = false;
            m_ready.reset();
            RewardedVideoAdShowFailed.Raise(MediationError{NoAdvert, "The advert could not be started"});
            return Fetch();
        }
        // Kept with the advert, because Complete has to send it back along with the id.
        m_ready->RewardHash = started["rewardHash"];
        Open(placement);
    });
}

void MediationClient::Open(std::string placement) {
    const Ref<SceneObject> view = Assets().Load<Template>(ViewAddress)->Instantiate();
    view->SurviveSceneChanges();
    m_view = view;
    RewardedVideoAdOpened.Raise();
    view->GetComponentInChildren<RewardedVideoPlayer>(true)->Play(*this, std::move(placement), m_ready->Seconds);
    RewardedVideoAdStarted.Raise();
}

void MediationClient::Fetch() {
    // A negative value means that no fetch is scheduled; OnPhase counts down from 0 or more.
    m_fetchIn = -1.0;
    // The network fills an advert for a player of the backend only.
    if (!Backend().IsLoggedIn()) {
        // Waiting for a sign-in uses the fixed pause and leaves the growing one for failed fetches
        // alone.
        m_fetchIn = FetchAgainSeconds;
        return;
    }
    m_fetching = true;
    Post("fill", Json{{"appKey", m_appKey}}.dump(), [this](const Reply& reply) {
        m_fetching = false;
        const Json advert = reply.Result ? ParseAnswer(*reply.Result) : Json();
        if (!advert.is_object() || !advert.value("adId", Json()).is_string() ||
            !advert.value("seconds", Json()).is_number()) {
            Log::Info("No advert could be fetched");
            // The pause doubles with each failure in a row. After a successful fetch has set it to
            // 2 seconds, the pauses are 2, 4, 8, 16, 32 and then 60 seconds each.
            m_fetchIn = m_fetchWait;
            m_fetchWait = std::min(2.0 * m_fetchWait, LongestFetchWait);
            return;
        }
        m_fetchWait = FetchAgainSeconds;
        // The length is held between 0 and 60 seconds, so an answer of 90 plays as 60. The reward
        // hash stays empty until the advert is started.
        m_ready = Advert{advert["adId"], std::clamp(advert["seconds"].get<double>(), 0.0, 60.0), {}};
        if (!m_showing)
            RewardedVideoAvailabilityChanged.Raise(true);
    });
}

void MediationClient::OnWatched(const std::string& placement) {
    RewardedVideoAdEnded.Raise();
    // Set before the network is asked, so that a view closed in the meantime waits in OnClosed for
    // the outcome. It stays set through the repeated questions.
    m_granting = true;
    m_completeUntil = MostSecondsAskingAgain;
    Complete(placement);
}

void MediationClient::OnPhase(FramePhase phase) {
    // Acts in one phase only; otherwise the same frame's time would be subtracted again in other
    // phases.
    if (phase != FramePhase::Input)
        return;
    // Unscaled time keeps both countdowns independent of the game's time scale.
    const double seconds = Time::UnscaledDelta();
    // The countdown fires once, on the frame that takes it below 0, and the first test then keeps
    // it still. When an advert is ready or being fetched by then, nothing is asked.
    if (m_fetchIn >= 0.0 && (m_fetchIn -= seconds) < 0.0 && !m_ready && !m_fetching && !m_appKey.empty())
        Fetch();
    if (m_completeIn >= 0.0 && (m_completeIn -= seconds) < 0.0) {
        // Reset before asking, since the answer may schedule another question.
        m_completeIn = -1.0;
        Complete(m_completing);
    }
}

// Asks for the reward, and asks again later while the network says that the video is not over. Any
// other answer is final: it raises the outcome, tells the view, and lets a postponed closing go
// ahead.
void MediationClient::Complete(const std::string& placement) {
    const Json body = {{"appKey", m_appKey}, {"adId", m_ready->Id}, {"rewardHash", m_ready->RewardHash}};
    Post("complete", body.dump(), [this, placement, view = m_view](const Reply& reply) {
        // The network counts the video's length by its own clock, which may not have reached the end yet.
        if (reply.Refusal == "AdvertNotOver" && m_completeUntil > 0.0) {
            // Each wait is taken off the 30 second allowance. With 12 seconds left in every
            // answer, it falls to 18, 6 and -6, and the fourth such refusal counts as a failed
            // grant. The least wait matters here: waits of 0 would never use the allowance up.
            m_completeIn = std::max(reply.SecondsLeft, LeastWait);
            m_completeUntil -= m_completeIn;
            m_completing = placement;
            return;
        }
        // Has to be cleared before OnClosed is called below, which would otherwise postpone the
        // closing again.
        m_granting = false;
        const Json answer = reply.Result ? ParseAnswer(*reply.Result) : Json();
        const bool rewarded = answer.is_object() && answer.value("rewarded", false);
        // The order that the game relies on: rewarded, once granted, and then closed.
        if (rewarded)
            RewardedVideoAdRewarded.Raise(placement);
        else
            RewardedVideoAdShowFailed.Raise(MediationError{GrantFailed, "The reward could not be granted"});
        // The view may be gone by now, and then there is nobody to tell.
        if (const Ref<RewardedVideoPlayer> player =
                view ? view->GetComponentInChildren<RewardedVideoPlayer>(true) : nullptr)
            player->Conclude(rewarded);
        // The flag is taken down as it is read, so one postponed closing is reported once.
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

// Sends one question and turns the reply into a Reply: Result holds the answer's JSON text on
// success and is null otherwise, when Refusal and SecondsLeft carry what the error said.
void MediationClient::Post(std::string_view question, std::string body, std::function<void(const Reply&)> answer) {
    HttpRequest request{.Method = HttpMethod::Post,
                        .Url = NetworkOrigin + "/ads/" + std::string(question),
                        .Headers = {{"Content-Type", "application/json"}},
                        .Body = std::move(body),
                        .TimeoutSeconds = TimeoutSeconds,
                        .MaxReplyBytes = MaxReplyBytes};
    // Without a sign-in the question goes out with no token.
    if (Backend().IsLoggedIn())
        request.Headers.emplace_back("X-Session-Token", Backend().SessionToken());
    const std::shared_ptr<HttpCall> call = Http().Send(std::move(request));
    m_calls.push_back(call);
    // The callback holds a plain pointer to its own call, used only to find it in m_calls. A
    // shared pointer would make the call own itself through its callback.
    call->Completed.Add(this, [this, answer, held = call.get()](const HttpResponse& response) {
        // The client keeps only weak pointers to its calls, so this one is held until its answer.
        const auto kept = std::ranges::find(m_calls, held, &std::shared_ptr<HttpCall>::get);
        // The local pointer keeps the call alive to the end of this callback. The list entry goes
        // before the answer is handled, because the handler may post again and so change m_calls.
        const std::shared_ptr<HttpCall> call = kept != m_calls.end() ? *kept : nullptr;
        if (call)
            m_calls.erase(kept);
        const Json reply = ParseAnswer(response.Body);
        // A failed request, unreadable text and an answer without "Result" all end as a refusal,
        // with an empty name when there is no error object.
        if (response.Failed() || !reply.is_object() || !reply.contains("Result")) {
            const Json error = reply.is_object() ? reply.value("Error", Json()) : Json();
            Reply refused;
            // Gives an empty text for a missing or non-string member, where a direct conversion
            // would throw.
            const auto text = [&](const char* name) {
                const Json value = error.is_object() ? error.value(name, Json()) : Json();
                return value.is_string() ? value.get<std::string>() : std::string();
            };
            if (error.is_object()) {
                refused.Refusal = text("Name");
                const Json left = error.value("SecondsLeft", Json());
                refused.SecondsLeft = left.is_number() ? std::clamp(left.get<double>(), 0.0, 60.0) : 0.0;
            }
            // Being asked to wait is an expected step of Complete, so it is not logged.
            if (refused.Refusal != "AdvertNotOver")
                Log::Info("The advert network refused {0}: {1}", response.Failed() ? response.ErrorText() : "",
                          text("Message"));
            return answer(refused);
        }
        // The reply points at this local text, so a handler must read it before it returns and
        // must not keep the pointer.
        const std::string result = reply["Result"].dump();
        answer({.Result = &result});
    });
}

} // namespace Platform::Ads

namespace Platform::Ads {

REFLECT(MediationSettings, DataAsset) {
    FIELD(AndroidAppKey);
    FIELD(IOSAppKey);
}

} // namespace Platform::Ads
