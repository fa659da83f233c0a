// Rewarded video adverts, from the advert network's stand-in. Init fetches an advert; once one is ready, showing it
// plays the video over the game for a few seconds of real time, in a view that the player can close early (Cancel,
// or the close button). A video watched to its end is reported to the network with the server parameters, and the
// network has the backend grant the reward before it answers; only then does the client say "rewarded".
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
    };

    void Fetch();
    void Post(std::string_view question, std::string body, std::function<void(const std::string* result)> answer);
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
    OrderedMap<std::string, std::string> m_parameters;
    Ref<SceneObject> m_view;
    std::vector<std::shared_ptr<HttpCall>> m_calls;
};

} // namespace Platform::Ads
