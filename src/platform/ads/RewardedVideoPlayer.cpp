/*
 * Takes a view through three phases: Playing counts the video's seconds, Granting waits for an
 * answer, and Done lingers before the view closes itself. Play has to come first, as it sets the
 * client and the length and connects the buttons. OnFrame does the counting, and Conclude alone
 * leads from Granting to Done. The view can be closed in any phase, by its button or with its
 * scene.
 */
#include "platform/ads/RewardedVideoPlayer.h"

#include "platform/ads/MediationClient.h"
#include "platform/scene/Time.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/text/Label.h"

#include <cmath>

namespace Platform::Ads {

REFLECT(RewardedVideoPlayer, Component) {
    FIELD(CloseButton);
    FIELD(AdvertButton);
    FIELD(Countdown);
    FIELD(Progress);
    FIELD(Playing);
    FIELD(Rewarded);
    FIELD(Failed);
    FIELD(LingerSeconds);
}

void RewardedVideoPlayer::Play(MediationClient& client, std::string placement, double seconds) {
    m_client = client;
    m_placement = std::move(placement);
    m_seconds = seconds;
    CloseButton->Clicked.Add(this, &RewardedVideoPlayer::Close);
    AdvertButton->Clicked.Add(this, [this] {
        if (m_client && m_phase == Phase::Playing)
            m_client->OnClicked(m_placement);
    });
    CloseButton->Select();
    ShowPhase();
}

void RewardedVideoPlayer::Conclude(bool rewarded) {
    m_phase = Phase::Done;
    Rewarded->SetActive(rewarded);
    Failed->SetActive(!rewarded);
    ShowPhase();
}

void RewardedVideoPlayer::Close() {
    // Set before the view is destroyed, so that OnDestroy finds it set and the client hears of one
    // close, not two.
    if (std::exchange(m_closed, true))
        return;
    Owner().Destroy();
    if (m_client)
        m_client->OnClosed();
}

void RewardedVideoPlayer::OnFrame() {
    const bool paused = m_client && m_client->IsPaused();
    if (paused)
        return;
    switch (m_phase) {
    case Phase::Playing: {
        m_played = std::min(m_played + Time::UnscaledDelta(), m_seconds);
        Progress->SetFillAmount(m_seconds > 0.0 ? static_cast<float>(m_played / m_seconds) : 1.0f);
        // Rounded up, so 4.2 seconds left show as 5, and 0 comes only at the very end.
        // m_shownSecond starts at -1, which makes the first frame write its text.
        if (const int left = static_cast<int>(std::ceil(m_seconds - m_played)); left != m_shownSecond) {
            m_shownSecond = left;
            Countdown->SetText(std::to_string(left));
        }
        if (m_played >= m_seconds) {
            // The phase changes before the client is told, so that a Conclude from within
            // OnWatched would not be overwritten.
            m_phase = Phase::Granting;
            ShowPhase();
            if (m_client)
                m_client->OnWatched(m_placement);
        }
        break;
    }
    case Phase::Granting: break;
    case Phase::Done:
        if ((m_lingered += Time::UnscaledDelta()) >= LingerSeconds)
            Close();
        break;
    }
}

void RewardedVideoPlayer::OnDestroy() {
    // Destroyed with its scene, it is closed all the same.
    if (!std::exchange(m_closed, true) && m_client)
        m_client->OnClosed();
}

void RewardedVideoPlayer::ShowPhase() {
    Playing->SetActive(m_phase != Phase::Done);
    if (m_phase == Phase::Playing) {
        Rewarded->SetActive(false);
        Failed->SetActive(false);
    }
}

} // namespace Platform::Ads
