/*
 * Joins several advert adapters into one. Their signals are forwarded as the system's own while it
 * is enabled, and a show goes to the first adapter in list order that is ready.
 */
#include "online/ads/AdsSystem.h"

#include <algorithm>

namespace Orvo::Velmora::Ads {

REFLECT(AdsAdapter, Component) {}

REFLECT(AdsSystem, BaseSystem<AdsSystem>) {
    FIELD(adapters);
}

void AdsSystem::OnEnable() {
    for (const Ref<AdsAdapter>& adapter : adapters) {
        adapter->AdReady.Add(this, &AdsSystem::OnAdReady);
        adapter->AdSuccess.Add(this, &AdsSystem::OnAdSuccess);
        adapter->AdFail.Add(this, &AdsSystem::OnAdFail);
        // Initialised only after its signals are wired, so a readiness reported during
        // initialisation is not lost.
        adapter->Initialize();
    }
}

void AdsSystem::OnDisable() {
    for (const Ref<AdsAdapter>& adapter : adapters)
        if (adapter) {
            adapter->AdReady.Remove(this, &AdsSystem::OnAdReady);
            adapter->AdSuccess.Remove(this, &AdsSystem::OnAdSuccess);
            adapter->AdFail.Remove(this, &AdsSystem::OnAdFail);
        }
}

bool AdsSystem::IsAdReady() const {
    return std::ranges::any_of(adapters, [](const Ref<AdsAdapter>& adapter) { return adapter->IsAdReady(); });
}

void AdsSystem::ShowAd(std::string id, const CustomParameters* customParameters) {
    // Returning at the first ready adapter keeps it to one video per request, and id is moved from
    // only once.
    for (const Ref<AdsAdapter>& adapter : adapters)
        if (adapter->IsAdReady())
            return adapter->ShowAd(std::move(id), customParameters);
    OnAdFail();
}

} // namespace Orvo::Velmora::Ads
