// The game's advert adapter, over the advert network's mediation client. The client's server parameters carry the
// career's reward request to the network, which has the backend grant it; the adapter only reports the outcome.
#pragma once

#include "online/ads/AdsAdapter.h"

namespace Platform::Ads {
class MediationSettings;
struct MediationError;
} // namespace Platform::Ads

namespace Orvo::Velmora::Ads {

class AdMediationAdapter final : public AdsAdapter {
public:
    bool IsAdReady() const override;
    void Initialize() override;
    void ShowAd(std::string id, const CustomParameters* customParameters) override;

    void OnFocusChanged(bool focused) override;
    void OnDestroy() override;

    Asset<Platform::Ads::MediationSettings> Settings;

private:
    void RewardedVideoAdOpenedEvent() {}
    void RewardedVideoAdClickedEvent(const std::string&) {}
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent() {}
    void RewardedVideoAdEndedEvent() {}
    void RewardedVideoAdRewardedEvent(const std::string& placement);
    void RewardedVideoAdShowFailedEvent(const Platform::Ads::MediationError& error);

    /// From a show's start until it has told its requester something.
    bool m_awaitingOutcome = false;
};

} // namespace Orvo::Velmora::Ads
