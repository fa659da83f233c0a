// The rewarded-advert flow: the setters name what an advert is to pay and where it shows, ShowAdFsmAction plays it
// with the parameters by which the backend grants the reward, and CheckAdRewardFsmAction tells, after a user-info
// refresh, whether the reward has arrived. The client grants nothing itself.
#include "career/VKZBackendConstants.h"
#include "career/garage/VKZDBOnlineInventoryItemsTable.h"
#include "career/menu/VKZMainPlayerState.h"
#include "career/profile/DriverProfileDataController.h"
#include "career/store/VKZDBOnlineStoreItemKits.h"
#include "core/util/GameUtils.h"
#include "db/VKZGameDBSystem.h"
#include "online/ads/AdsSystem.h"
#include "online/system/Aspect.h"
#include "online/system/PlayerProfile.h"
#include "platform/device/Clock.h"
#include "platform/fsm/InstantActions.h"

namespace Orvo::VKZ {
namespace {

using Keys = VKZBackendConstants;

std::string RemoteIdOf(const Asset<DBOnlineStoreItem>& item) {
    return item ? item->RemoteId : std::string();
}

Asset<DBOnlineStoreItem> SelectedShopItem() {
    const Ref<VKZMainPlayerState> state = VKZMainPlayerState::OfLocalHuman();
    return state ? state->CurrentlySelectedShopItem : nullptr;
}

} // namespace

/// The id that the advert of a reward type pays: a download key, a driver to unlock, or the selected shop item.
class SetRewardedItemFsmAction final : public InstantAction {
public:
    FsmText RewardedItemVariable;
    FsmText RewardTypeVariable;

protected:
    void Run() override {
        const Ref<VKZMainPlayerState> state = VKZMainPlayerState::OfLocalHuman();
        const std::string& type = RewardTypeVariable.Value();
        if (type == Keys::RewardDownload)
            RewardedItemVariable.SetValue(state ? state->SelectedDownloadKey.GetName() : std::string());
        else if (type == Keys::RewardManufacturerUnlock)
            RewardedItemVariable.SetValue(
                state && state->SelectedDriverToUnlock ? state->SelectedDriverToUnlock->Id.GetName() : std::string());
        else
            RewardedItemVariable.SetValue(RemoteIdOf(state ? state->CurrentlySelectedShopItem : nullptr));
    }
};

REFLECT(SetRewardedItemFsmAction, InstantAction) {
    FIELD(RewardedItemVariable);
    FIELD(RewardTypeVariable);
}

class SetShopRewardFsmAction final : public InstantAction {
public:
    FsmText RewardedItemVariable;

protected:
    void Run() override { RewardedItemVariable.SetValue(RemoteIdOf(SelectedShopItem())); }
};

REFLECT(SetShopRewardFsmAction, InstantAction) {
    FIELD(RewardedItemVariable);
}

/// The placement of a kit's advert; any other item leaves the variable as it is.
class SetShopPlacementNameFsmAction final : public InstantAction {
public:
    FsmText placementNameVariable;

protected:
    void Run() override {
        const Asset<DBOnlineStoreItem> item = SelectedShopItem();
        if (item.As<VKZDBOnlineStoreItemRepairKit>())
            placementNameVariable.SetValue("Shop_Repair");
        else if (item.As<VKZDBOnlineStoreItemTuningKit>())
            placementNameVariable.SetValue("Shop_Tuning");
    }
};

REFLECT(SetShopPlacementNameFsmAction, InstantAction) {
    FIELD(placementNameVariable);
}

/// Plays a rewarded advert, and finishes with the advert system's outcome.
class ShowAdFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        m_ads = Ads::AdsSystem::Instance();
        if (!m_ads) {
            Log::Warning("ShowAdFsmAction: there is no advert system");
            return Finish(FailEvent);
        }
        m_ads->AdSuccess.Add(this, &ShowAdFsmAction::OnAdSuccess);
        m_ads->AdFail.Add(this, &ShowAdFsmAction::OnAdFail);

        const Ref<OnlineSystem> online = OnlineSystem::Instance();
        const Ref<ILoginAspect> login = online ? online->GetAspect<ILoginAspect>() : nullptr;
        const auto profile = login ? login->GetLoggedInProfile() : nullptr;
        const std::string playerId = profile ? profile->Id : std::string();
        const std::string& itemId = RewardedItemId.Value();
        // Only a label by which the grant is found again: the time tells two adverts for one item apart.
        const std::string hash = GameUtils::MD5Sum(itemId + playerId + Clock::UtcNow().ToString());
        RewardHashVariable.SetValue(hash);

        const Ads::CustomParameters parameters = {
            {"playerId", playerId}, {"itemId", itemId}, {"rewardType", RewardTypeId.Value()}, {"rewardHash", hash}};
        m_ads->ShowAd(PlacementName.Value(), &parameters);
    }

    void OnExit() override {
        if (m_ads) {
            m_ads->AdSuccess.Remove(this, &ShowAdFsmAction::OnAdSuccess);
            m_ads->AdFail.Remove(this, &ShowAdFsmAction::OnAdFail);
        }
    }

    FsmText PlacementName;
    FsmText RewardedItemId;
    FsmText RewardTypeId;
    FsmText RewardHashVariable;
    FsmEvent SuccessEvent;
    FsmEvent FailEvent;

private:
    void OnAdSuccess() {
        Log::Info("ShowAdFsmAction.OnAdSuccess");
        Finish(SuccessEvent);
    }
    void OnAdFail() {
        Log::Info("ShowAdFsmAction.OnAdFail");
        Finish(FailEvent);
    }

    Ref<Ads::AdsSystem> m_ads;
};

REFLECT(ShowAdFsmAction, FsmAction) {
    FIELD(PlacementName);
    FIELD(RewardedItemId);
    FIELD(RewardTypeId);
    FIELD(RewardHashVariable);
    FIELD(SuccessEvent);
    FIELD(FailEvent);
}

/// Whether the reward of the advert has reached the device. It raises its event without finishing.
class CheckAdRewardFsmAction final : public FsmAction {
public:
    void OnEnter() override { Send(HasArrived() ? SuccessEvent : FailEvent); }

    FsmText RewardTypeVariable;
    FsmText RewardHashVariable;
    FsmText ItemIdVariable;
    FsmEvent SuccessEvent;
    FsmEvent FailEvent;

private:
    bool HasArrived() const {
        const std::string& type = RewardTypeVariable.Value();
        const Ref<DriverProfileDataController> profile = DriverProfileDataController::Get();
        if (type == Keys::RewardInventoryItem) {
            const std::string& hash = RewardHashVariable.Value();
            return !hash.empty() && GameDBSystem::Instance()->OnlineInventoryItemsTable()->ContainsRewardedItem(hash);
        }
        if (type == Keys::RewardDownload)
            return profile && profile->IsDependencyKeyDownloadUnlocked(ItemIdVariable.Value());
        if (type == Keys::RewardManufacturerUnlock)
            return profile && profile->IsDriverUnlocked(ItemIdVariable.Value());
        return false;
    }
};

REFLECT(CheckAdRewardFsmAction, FsmAction) {
    FIELD(RewardTypeVariable);
    FIELD(RewardHashVariable);
    FIELD(ItemIdVariable);
    FIELD(SuccessEvent);
    FIELD(FailEvent);
}

} // namespace Orvo::VKZ
