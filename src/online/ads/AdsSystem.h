// Rewarded adverts for the whole game, through the first of its adapters that has one ready. The career's show-advert
// action waits for AdSuccess or AdFail; screens read IsAdReady to enable their advert buttons.
#pragma once

#include "core/foundation/BaseSystem.h"
#include "online/ads/AdsAdapter.h"

namespace Orvo::Velmora::Ads {

class AdsSystem final : public BaseSystem<AdsSystem> {
public:
    /// Wires the adapters and initialises each, in order.
    void OnEnable() override;
    void OnDisable() override;

    bool IsAdReady() const;
    /// With no adapter ready, the answer is AdFail, at once.
    void ShowAd(std::string id, const CustomParameters* customParameters);

    Signal<> AdReady;
    Signal<> AdSuccess;
    Signal<> AdFail;

    std::vector<Ref<AdsAdapter>> adapters;

private:
    void OnAdReady() { AdReady.Raise(); }
    void OnAdSuccess() { AdSuccess.Raise(); }
    void OnAdFail() { AdFail.Raise(); }
};

} // namespace Orvo::Velmora::Ads
