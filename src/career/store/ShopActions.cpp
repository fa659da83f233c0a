// The shop's steps: whether the selected item can be bought and how, the currency bundles that would make it
// affordable, and the purchases through the store aspect. Each reads the shop's selection from the menu's player state
// and answers with one of its events; balances and items change on the device only at the next user-info refresh.
#include "career/VKZBackendConstants.h"
#include "career/online/GameFunctionCall.h"
#include "career/profile/DriverProfileDataController.h"
#include "career/store/ShopItemAlternative.h"
#include "career/store/StoreAspect.h"
#include "core/game/cast/VKZMainPlayerState.h"
#include "core/game/db/GameDBSystem.h"
#include "core/settings/DeviceIDManager.h"
#include "online/ads/AdsSystem.h"
#include "platform/fsm/InstantActions.h"

namespace Orvo::VKZ {
namespace {

Asset<DBOnlineStoreItem> SelectedItem() {
    const Ref<VKZMainPlayerState> state = VKZMainPlayerState::OfLocalHuman();
    return state ? state->CurrentlySelectedShopItem : nullptr;
}

Ref<StoreAspect> Store() {
    const Ref<OnlineSystem> online = OnlineSystem::Instance();
    return online ? online->GetAspect<StoreAspect>() : nullptr;
}

/// A purchase through the store aspect that ends in one of two events. Leaving the state stops it, and then neither is
/// raised.
class StorePurchaseAction : public FsmAction {
public:
    REFLECT_INSIDE(StorePurchaseAction, FsmAction) {}

    void OnEnter() override {
        m_Store = Store();
        m_PlayerState = VKZMainPlayerState::OfLocalHuman();
        m_running = StartStep(Run());
    }
    void OnExit() override { m_running.Stop(); }

protected:
    virtual Step<> Purchase(std::shared_ptr<AspectOperationResult> result) = 0;
    virtual const FsmEvent& SucceededEvent() const = 0;
    virtual const FsmEvent& FailedEvent() const = 0;

    Ref<StoreAspect> m_Store;
    Ref<VKZMainPlayerState> m_PlayerState;

private:
    Step<> Run() {
        const auto result = std::make_shared<AspectOperationResult>();
        if (m_Store && m_PlayerState) {
            co_await Purchase(result);
        } else {
            result->Success = false;
            result->Error = AspectError{.Error = "There is no store, or no menu to buy from"};
        }
        if (!result->Success)
            Log::Warning("{0}: {1}", TypeName(typeid(*this)), result->ToString());
        Finish(result->Success ? SucceededEvent() : FailedEvent());
    }

    StepHandle m_running;
};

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

/// Notes the selected one-time offer as bought.
class MarkOneTimePurchaseBoughtFSMAction final : public StorePurchaseAction {
public:
    FsmEvent PurchaseSuccessEvent;
    FsmEvent PurchaseGenericFailureEvent;

protected:
    Step<> Purchase(std::shared_ptr<AspectOperationResult> result) override {
        const Asset<DBOnlineStoreItem>& item = m_PlayerState->CurrentlySelectedShopItem;
        co_await m_Store->MarkOneTimePurchaseBought(LoggedInTitleId(), {.ItemId = item ? item->RemoteId : ""}, result);
    }
    const FsmEvent& SucceededEvent() const override { return PurchaseSuccessEvent; }
    const FsmEvent& FailedEvent() const override { return PurchaseGenericFailureEvent; }
};

REFLECT(MarkOneTimePurchaseBoughtFSMAction, StorePurchaseAction) {
    FIELD(PurchaseSuccessEvent);
    FIELD(PurchaseGenericFailureEvent);
}

/// Buys the unlock of the selected driver's maker with hard currency.
class ManufacturerUnlockPurchaseFsmAction final : public StorePurchaseAction {
public:
    FsmEvent SuccessEvent;
    FsmEvent FailEvent;

protected:
    Step<> Purchase(std::shared_ptr<AspectOperationResult> result) override {
        const Asset<VKZDBDriver>& driver = m_PlayerState->SelectedDriverToUnlock;
        co_await m_Store->ManufacturerUnlockPurchase(LoggedInTitleId(), {.ItemId = driver ? driver->Id.GetName() : ""},
                                                     result);
    }
    const FsmEvent& SucceededEvent() const override { return SuccessEvent; }
    const FsmEvent& FailedEvent() const override { return FailEvent; }
};

REFLECT(ManufacturerUnlockPurchaseFsmAction, StorePurchaseAction) {
    FIELD(SuccessEvent);
    FIELD(FailEvent);
}

/// Buys the download of the selected content for this device.
class DownloadContentPurchaseFsmAction final : public StorePurchaseAction {
public:
    FsmEvent SuccessEvent;
    FsmEvent FailEvent;

protected:
    Step<> Purchase(std::shared_ptr<AspectOperationResult> result) override {
        co_await m_Store->DownloadContentPurchase(
            LoggedInTitleId(),
            {.ItemId = m_PlayerState->SelectedDownloadKey.GetName(), .DeviceId = DeviceIDManager::GetDeviceID()},
            result);
    }
    const FsmEvent& SucceededEvent() const override { return SuccessEvent; }
    const FsmEvent& FailedEvent() const override { return FailEvent; }
};

REFLECT(DownloadContentPurchaseFsmAction, StorePurchaseAction) {
    FIELD(SuccessEvent);
    FIELD(FailEvent);
}

} // namespace Orvo::VKZ
