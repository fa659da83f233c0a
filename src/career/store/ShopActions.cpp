// The shop's steps: whether the selected item can be bought and how, the currency bundles that would make it
// affordable, and the purchases through the store aspect. Each reads the shop's selection from the menu's player state
// and answers with one of its events; balances and items change on the device only at the next user-info refresh.
#include "career/VKZBackendConstants.h"
#include "career/profile/DriverProfileDataController.h"
#include "career/store/ShopItemAlternative.h"
#include "core/game/cast/VKZMainPlayerState.h"
#include "core/game/db/GameDBSystem.h"
#include "online/ads/AdsSystem.h"
#include "platform/fsm/InstantActions.h"

namespace Orvo::VKZ {
namespace {

Asset<DBOnlineStoreItem> SelectedItem() {
    const Ref<VKZMainPlayerState> state = VKZMainPlayerState::OfLocalHuman();
    return state ? state->CurrentlySelectedShopItem : nullptr;
}

} // namespace

/// Finds the currency bundles that would make the selected item affordable, and keeps them in the player state.
class SeekAlternativeShopFSMAction final : public FsmAction {
public:
    void OnEnter() override {
        m_profile = DriverProfileDataController::Get();
        const Ref<VKZMainPlayerState> state = VKZMainPlayerState::OfLocalHuman();
        m_alternative = nullptr;
        if (state && m_profile) {
            m_alternative =
                ShopItemAlternative::Find(state->CurrentlySelectedShopItem, m_profile->SC(), m_profile->HC(),
                                          *GameDBSystem::Instance()->OnlineStoreItemsTable());
            state->SetCurrentlySelectedAlternative(m_alternative);
        }
        Finish(m_alternative ? OnAlternativeAvailable : OnAlternativeNotAvailable);
    }

    FsmEvent OnAlternativeAvailable;
    FsmEvent OnAlternativeNotAvailable;

private:
    Ref<DriverProfileDataController> m_profile;
    std::shared_ptr<ShopItemAlternative> m_alternative;
};

REFLECT(SeekAlternativeShopFSMAction, FsmAction) {
    FIELD(OnAlternativeAvailable);
    FIELD(OnAlternativeNotAvailable);
}

class ItemAffordableCheckShopFSMAction final : public FsmAction {
public:
    void OnEnter() override {
        m_targetItem = SelectedItem();
        if (!m_targetItem)
            return Finish(OnItemNotAffordable);
        if (m_targetItem->GetCurrencyId() == BackendConstants::RM)
            return Finish(OnItemIAPRequired);
        const Ref<Ads::AdsSystem> ads = Ads::AdsSystem::Instance();
        if (m_targetItem->IsAdsUnlockable && ads && ads->IsAdReady())
            return Finish(OnItemAffordable);
        const Ref<DriverProfileDataController> profile = DriverProfileDataController::Get();
        Finish(profile && profile->IsItemAffordableWithScOrHc(*m_targetItem) ? OnItemAffordable : OnItemNotAffordable);
    }

    FsmEvent OnItemAffordable;
    FsmEvent OnItemNotAffordable;
    FsmEvent OnItemIAPRequired;

private:
    Asset<DBOnlineStoreItem> m_targetItem;
};

REFLECT(ItemAffordableCheckShopFSMAction, FsmAction) {
    FIELD(OnItemAffordable);
    FIELD(OnItemNotAffordable);
    FIELD(OnItemIAPRequired);
}

class CheckIAPRequiredFSMAction final : public FsmAction {
public:
    void OnEnter() override {
        const Asset<DBOnlineStoreItem> item = SelectedItem();
        Finish(item && item->GetCurrencyId() == BackendConstants::RM ? OnIAPRequired : OnIAPNotRequired);
    }

    FsmEvent OnIAPRequired;
    FsmEvent OnIAPNotRequired;
};

REFLECT(CheckIAPRequiredFSMAction, FsmAction) {
    FIELD(OnIAPRequired);
    FIELD(OnIAPNotRequired);
}

class IsOneTimePurchaseFSMAction final : public FsmAction {
public:
    void OnEnter() override {
        const Asset<DBOnlineStoreItem> item = SelectedItem();
        const bool once =
            item && std::ranges::find(item->Tags, BackendConstants::OneTimePurchaseTag) != item->Tags.end();
        Finish(once ? IsOneTimePurchase : IsNotOneTimePurchase);
    }

    FsmEvent IsOneTimePurchase;
    FsmEvent IsNotOneTimePurchase;
};

REFLECT(IsOneTimePurchaseFSMAction, FsmAction) {
    FIELD(IsOneTimePurchase);
    FIELD(IsNotOneTimePurchase);
}

class IsManufacturerToUnlockSelectedFsmAction final : public QuestionAction {
protected:
    bool Holds() const override {
        const Ref<VKZMainPlayerState> state = VKZMainPlayerState::OfLocalHuman();
        const Ref<DriverProfileDataController> profile = DriverProfileDataController::Get();
        return state && state->SelectedDriverToUnlock && profile &&
               !profile->IsDriverUnlocked(Asset<DBDriver>(state->SelectedDriverToUnlock));
    }
};

REFLECT(IsManufacturerToUnlockSelectedFsmAction, QuestionAction) {}

class ClearSelectedDriverToUnlockFsmAction final : public InstantAction {
protected:
    void Run() override {
        if (const Ref<VKZMainPlayerState> state = VKZMainPlayerState::OfLocalHuman())
            state->SelectedDriverToUnlock = nullptr;
    }
};

REFLECT(ClearSelectedDriverToUnlockFsmAction, InstantAction) {}

} // namespace Orvo::VKZ
