/*
 * Turns the mediation client's callbacks into the adapter's three signals. Initialize starts the
 * client and subscribes to it, ShowAd starts a video, and the reward, failure and close callbacks
 * settle the outcome. They share m_awaitingOutcome, which lets a close count as a failure only
 * when nothing else has answered the show. OnDestroy takes all the subscriptions back.
 */
#include "online/ads/AdMediationAdapter.h"

#include "platform/ads/MediationClient.h"
#include "platform/ads/MediationSettings.h"

namespace Orvo::Velmora::Ads {

REFLECT(AdMediationAdapter, AdsAdapter) {
    FIELD(Settings);
}

namespace {

Platform::Ads::MediationClient& Client() {
    return Runtime::Use<Platform::Ads::MediationClient>();
}

} // namespace

bool AdMediationAdapter::IsAdReady() const {
    return Client().IsRewardedVideoAvailable();
}

void AdMediationAdapter::Initialize() {
    Platform::Ads::MediationClient& client = Client();
    client.Init(Settings->AndroidAppKey);
    // Each handler added from here on has its matching Remove in OnDestroy. A new one needs both,
    // or the client would keep calling a destroyed component.
    client.RewardedVideoAdOpened.Add(this, &AdMediationAdapter::RewardedVideoAdOpenedEvent);
    client.RewardedVideoAdClicked.Add(this, &AdMediationAdapter::RewardedVideoAdClickedEvent);
    client.RewardedVideoAdClosed.Add(this, &AdMediationAdapter::RewardedVideoAdClosedEvent);
    client.RewardedVideoAvailabilityChanged.Add(this, &AdMediationAdapter::RewardedVideoAvailabilityChangedEvent);
    client.RewardedVideoAdStarted.Add(this, &AdMediationAdapter::RewardedVideoAdStartedEvent);
    client.RewardedVideoAdEnded.Add(this, &AdMediationAdapter::RewardedVideoAdEndedEvent);
    client.RewardedVideoAdRewarded.Add(this, &AdMediationAdapter::RewardedVideoAdRewardedEvent);
    client.RewardedVideoAdShowFailed.Add(this, &AdMediationAdapter::RewardedVideoAdShowFailedEvent);
}

void AdMediationAdapter::ShowAd(std::string id, const CustomParameters* customParameters) {
    // The requester is answered at once, and m_awaitingOutcome is not set, since no video starts
    // whose close would need an answer.
    if (!IsAdReady())
        return InvokeAdFail();
    Platform::Ads::MediationClient& client = Client();
    // The parameters stay with the client between shows. Clearing them first keeps an earlier
    // request's values out of this one, above all when customParameters is null.
    client.ClearRewardedVideoServerParameters();
    if (customParameters)
        client.SetRewardedVideoServerParameters(*customParameters);
    // Set before the client is called, so that an outcome raised from within the call already
    // finds it true and can clear it.
    m_awaitingOutcome = true;
    if (id.empty())
        client.ShowRewardedVideo();
    else
        client.ShowRewardedVideo(std::move(id));
}

void AdMediationAdapter::OnFocusChanged(bool focused) {
    // The client asks about pausing, the opposite of focus: gaining focus passes false.
    Client().OnApplicationPause(!focused);
}

void AdMediationAdapter::OnDestroy() {
    // Uses Find and accepts none, as the client may already be gone at teardown.
    if (Platform::Ads::MediationClient* client = Runtime::Find<Platform::Ads::MediationClient>()) {
        client->RewardedVideoAdOpened.Remove(this, &AdMediationAdapter::RewardedVideoAdOpenedEvent);
        client->RewardedVideoAdClicked.Remove(this, &AdMediationAdapter::RewardedVideoAdClickedEvent);
        client->RewardedVideoAdClosed.Remove(this, &AdMediationAdapter::RewardedVideoAdClosedEvent);
        client->RewardedVideoAvailabilityChanged.Remove(this,
                                                        &AdMediationAdapter::RewardedVideoAvailabilityChangedEvent);
        client->RewardedVideoAdStarted.Remove(this, &AdMediationAdapter::RewardedVideoAdStartedEvent);
        client->RewardedVideoAdEnded.Remove(this, &AdMediationAdapter::RewardedVideoAdEndedEvent);
        client->RewardedVideoAdRewarded.Remove(this, &AdMediationAdapter::RewardedVideoAdRewardedEvent);
        client->RewardedVideoAdShowFailed.Remove(this, &AdMediationAdapter::RewardedVideoAdShowFailedEvent);
    }
}

void AdMediationAdapter::RewardedVideoAdClosedEvent() {
    // A video closed before its reward would leave the requester waiting for ever.
    if (std::exchange(m_awaitingOutcome, false))
        InvokeAdFail();
}

void AdMediationAdapter::RewardedVideoAvailabilityChangedEvent(bool available) {
    // Only a change to available is signalled. That a video is no longer ready shows in IsAdReady
    // alone.
    if (available)
        InvokeAdReady();
}

void AdMediationAdapter::RewardedVideoAdRewardedEvent(const std::string&) {
    // Cleared before the signal, because a listener may start the next show from within it.
    // Clearing afterwards would wipe the flag of that new show.
    m_awaitingOutcome = false;
    InvokeAdSuccess();
}

void AdMediationAdapter::RewardedVideoAdShowFailedEvent(const Platform::Ads::MediationError&) {
    m_awaitingOutcome = false;
    InvokeAdFail();
}

} // namespace Orvo::Velmora::Ads
