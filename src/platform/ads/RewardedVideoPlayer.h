// The view in which the advert network's stand-in plays a video: a countdown over the game, in real time, with a
// button to close it early. The view is data (views/advert); this component drives it and tells the client.
#pragma once

#include "platform/scene/Component.h"

namespace Platform::UI {
class Button;
class Image;
class Label;
} // namespace Platform::UI

namespace Platform::Ads {

class MediationClient;

class RewardedVideoPlayer final : public Component {
public:
    enum class Phase { Playing, Granting, Done };

    void Play(MediationClient& client, std::string placement, double seconds);
    /// After the network's answer: the view says so, and closes by itself after a moment.
    void Conclude(bool rewarded);
    /// Tells the client once, however it is closed.
    void Close();

    void OnFrame() override;
    void OnDestroy() override;

    Phase CurrentPhase() const { return m_phase; }

    Ref<UI::Button> CloseButton;
    Ref<UI::Button> AdvertButton; ///< The video itself: pressing it counts as a click.
    Ref<UI::Label> Countdown;     ///< Whole seconds left.
    Ref<UI::Image> Progress;      ///< Filled as the video plays.
    Ref<SceneObject> Playing;     ///< Shown while the video plays.
    Ref<SceneObject> Rewarded;    ///< Shown once the reward is granted.
    Ref<SceneObject> Failed;      ///< Shown when it is not.
    float LingerSeconds = 2.5f;   ///< How long the last words stay, in real time.

private:
    void ShowPhase();

    Ref<MediationClient> m_client;
    std::string m_placement;
    double m_seconds = 0.0;
    double m_played = 0.0;
    double m_lingered = 0.0;
    int m_shownSecond = -1;
    Phase m_phase = Phase::Playing;
    bool m_closed = false;
};

} // namespace Platform::Ads
