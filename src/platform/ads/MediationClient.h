// Rewarded video adverts, from the advert network's stand-in. Init fetches an advert for the signed-in player of the
// backend, whose session token goes with every call, and fetches again while none is ready. Showing one starts it at
// the network with the server parameters, which fix what it rewards, and then plays the video over the game for a
// few seconds of real time, in a view that the player can close early (Cancel, or the close button). A video watched
// to its end is reported to the network, which has the backend grant the reward before it answers once the video's
// length has passed since the start; only then does the client say "rewarded".
//
// Notifications, in their order for one show:
//     Opened, Started, [Clicked]..., Ended, Rewarded | ShowFailed, Closed
// and for one closed early: Opened, Started, Closed. AvailabilityChanged(false) comes as a show begins, (true) when
// the next advert is ready. All arrive on the main thread.
#pragma once

#include "platform/math/OrderedMap.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Signal.h"

#include <string>

namespace Platform {
class HttpCall;
}

namespace Platform::Ads {

class RewardedVideoPlayer;

struct MediationError {
    int Code = 0;
    std::string Description;
};

class MediationClient final : public Service {
public:
    MediationClient();
    ~MediationClient() override;

    /// Fetches the first advert. Again with the same key, it changes nothing.
    void Init(std::string appKey);
    bool IsRewardedVideoAvailable() const { return m_ready.has_value() && !m_showing; }
    /// Sent with the next videos that are watched to their end, until cleared.
    void SetRewardedVideoServerParameters(OrderedMap<std::string, std::string> parameters);
    void ClearRewardedVideoServerParameters() { m_parameters = {}; }
    /// The default placement.
    void ShowRewardedVideo() { ShowRewardedVideo("DefaultRewardedVideo"); }
    void ShowRewardedVideo(std::string placement);
    /// The video stands still while the application is paused.
    void OnApplicationPause(bool paused) { m_paused = paused; }
    bool IsPaused() const { return m_paused; }
    /// The view of the advert being shown; none between adverts.
    Ref<SceneObject> View() const { return m_view; }

    /// Fetches again when no advert is ready, and asks again for a grant that came too early.
    void OnPhase(FramePhase phase) override;

    Signal<> RewardedVideoAdOpened;
    Signal<const std::string&> RewardedVideoAdClicked; ///< With the placement.
    Signal<> RewardedVideoAdClosed;
    Signal<bool> RewardedVideoAvailabilityChanged;
    Signal<> RewardedVideoAdStarted;
    Signal<> RewardedVideoAdEnded;
    Signal<const std::string&> RewardedVideoAdRewarded; ///< With the placement.
    Signal<const MediationError&> RewardedVideoAdShowFailed;

    std::string NetworkOrigin = "https://services.vkz.invalid";
    std::string ViewAddress = "views/advert";

private:
    friend class RewardedVideoPlayer;

    struct Advert {
        std::string Id;
        double Seconds = 0.0;
        std::string RewardHash; ///< As the network answered the start.
    };
    /// The network's answer: the result's JSON text, or the name of its refusal.
    struct Reply {
        const std::string* Result = nullptr;
        std::string Refusal;
        double SecondsLeft = 0.0; ///< Of a video whose grant was asked for too early.
    };

    void Fetch();
    void Open(std::string placement);
    void Complete(const std::string& placement);
    void Post(std::string_view question, std::string body, std::function<void(const Reply&)> answer);
    // From the player.
    void OnWatched(const std::string& placement);
    void OnClosed();
    void OnClicked(const std::string& placement) { RewardedVideoAdClicked.Raise(placement); }

    std::string m_appKey;
    std::optional<Advert> m_ready;
    bool m_fetching = false;
    bool m_showing = false;
    bool m_paused = false;
    bool m_granting = false;
    bool m_closePending = false;
    double m_fetchIn = -1.0;      ///< Seconds of real time to the next fetch; below 0 when none waits.
    double m_completeIn = -1.0;   ///< Likewise for asking again for the grant.
    double m_completeUntil = 0.0; ///< Seconds of asking again that are left.
    std::string m_completing;     ///< The placement of that grant.
    double m_fetchWait = 2.0;     ///< Before the fetch after a fill that failed: each failure doubles it.
    OrderedMap<std::string, std::string> m_parameters;
    Ref<SceneObject> m_view;
    std::vector<std::shared_ptr<HttpCall>> m_calls;
};

} // namespace Platform::Ads
