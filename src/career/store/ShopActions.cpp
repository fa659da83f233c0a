// The shop's steps: whether the selected item can be bought and how, the currency bundles that would make it
// affordable, and the purchases through the store aspect. Each reads the shop's selection from the menu's player state
// and answers with one of its events; balances and items change on the device only at the next user-info refresh.
#include "career/VKZBackendConstants.h"
#include "career/menu/VKZMainPlayerState.h"
#include "career/online/GameFunctionCall.h"
#include "career/profile/DriverProfileDataController.h"
#include "career/store/ShopItemAlternative.h"
#include "career/store/StoreAspect.h"
#include "core/settings/DeviceIDManager.h"
#include "db/VKZGameDBSystem.h"
#include "online/ads/AdsSystem.h"
#include "online/iap/IAPSystem.h"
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

/// A failure that the backend never judged: it was not reached, or did not know the player. The player is then told
/// that the server did not answer, as at a race's start and end, rather than that the purchase failed.
bool IsUnanswered(const AspectOperationResult& result) {
    return !result.Success && result.Error && result.Error->InnerError && !result.Error->InnerError->Refused;
}

/// The failure's event: NoAnswer where the server did not answer and the state names that event, else the other.
const FsmEvent& FailureEvent(const AspectOperationResult& result, const FsmEvent& failed, const FsmEvent& noAnswer) {
    return noAnswer && IsUnanswered(result) ? noAnswer : failed;
}

/// A purchase through the store aspect that ends in one of two events. Leaving the state stops it, and then neither is
/// raised.
class StorePurchaseAction : public FsmAction {
public:
    REFLECT_INSIDE(StorePurchaseAction, FsmAction) { FIELD(NoAnswerEvent); }

    void OnEnter() override {
        m_Store = Store();
        m_PlayerState = VKZMainPlayerState::OfLocalHuman();
        m_running = StartStep(Run());
    }
    void OnExit() override { m_running.Stop(); }

    FsmEvent NoAnswerEvent; ///< In place of the failure's, where set, when the server did not answer.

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
        Finish(result->Success ? SucceededEvent() : FailureEvent(*result, FailedEvent(), NoAnswerEvent));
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

class RefreshCatalogShopOperationFSMAction final : public FsmAction {
public:
    void OnEnter() override { StartStep(Refresh()); }

    FsmEvent RefreshSuccessEvent;
    FsmEvent RefreshFailureEvent;
    FsmText CatalogVersion{"main"};

private:
    Step<> Refresh() {
        const auto result = std::make_shared<AspectOperationResult>();
        if (const Ref<StoreAspect> store = Store()) {
            co_await store->RefreshCatalogItems(CatalogVersion.Value(), result);
        } else {
            result->Success = false;
            result->Error = AspectError{.Error = "The online system has no store"};
        }
        if (!result->Success)
            Log::Error("{0}", result->ToString());
        Finish(result->Success ? RefreshSuccessEvent : RefreshFailureEvent);
    }
};

REFLECT(RefreshCatalogShopOperationFSMAction, FsmAction) {
    FIELD(RefreshSuccessEvent);
    FIELD(RefreshFailureEvent);
    FIELD(CatalogVersion);
}

/// Buys the selected item with the currency of its price.
class PurchaseItemShopOperationFSMAction final : public FsmAction {
public:
    void OnEnter() override {
        m_Store = Store();
        m_PlayerState = VKZMainPlayerState::OfLocalHuman();
        if (!m_PlayerState || !m_PlayerState->CurrentlySelectedShopItem || !m_Store)
            return Finish(PurchaseGenericFailureEvent);
        StartStep(Purchase(m_PlayerState->CurrentlySelectedShopItem));
    }

    FsmEvent PurchaseSuccessEvent;
    FsmEvent ItemNotFoundFailureEvent;
    FsmEvent PurchaseInsufficientFundsFailureEvent;
    FsmEvent PurchaseGenericFailureEvent;
    FsmEvent NoAnswerEvent; ///< In place of the generic failure's, where set, when the server did not answer.

private:
    Step<> Purchase(Asset<DBOnlineStoreItem> item) {
        const auto result = std::make_shared<AspectOperationResult>();
        co_await m_Store->PurchaseItem(item, std::string(item->GetCurrencyId()), item->CatalogVersion, result);
        if (result->Success)
            co_return Finish(PurchaseSuccessEvent);
        Log::Warning("{0}", result->ToString());
        const auto code = result->Error && result->Error->InnerError ? result->Error->InnerError->Code
                                                                     : ServiceErrorCodes::STORE_PURCHASE_FAILED_GENERIC;
        if (code == ServiceErrorCodes::STORE_PURCHASE_FAILED_INSUFFCIENT_FUNDS)
            Finish(PurchaseInsufficientFundsFailureEvent);
        else if (code == ServiceErrorCodes::STORE_PURCHASE_FAILED_ITEM_NOT_FOUND)
            Finish(ItemNotFoundFailureEvent);
        else
            Finish(FailureEvent(*result, PurchaseGenericFailureEvent, NoAnswerEvent));
    }

    Ref<StoreAspect> m_Store;
    Ref<VKZMainPlayerState> m_PlayerState;
};

REFLECT(PurchaseItemShopOperationFSMAction, FsmAction) {
    FIELD(PurchaseSuccessEvent);
    FIELD(ItemNotFoundFailureEvent);
    FIELD(PurchaseInsufficientFundsFailureEvent);
    FIELD(PurchaseGenericFailureEvent);
    FIELD(NoAnswerEvent);
}

/// Buys the alternative that the shop found: with hard currency, the soft bundle and then the item; with real money,
/// a custom bundle that the server resolves once the store's payment is validated, whatever the store reported.
class PurchaseAlternativeBundleShopOperationFSMAction final : public FsmAction {
public:
    void OnEnter() override {
        m_PlayerState = VKZMainPlayerState::OfLocalHuman();
        m_Store = Store();
        const Ref<IAP::IAPSystem> purchasing = IAP::IAPSystem::Instance();
        m_Adapter = purchasing ? purchasing->CurrentPlatformAdapter() : nullptr;
        if (!m_Adapter)
            return Fail();
        m_PlayerId = LoggedInTitleId();
        if (!m_PlayerState || !m_Store || !m_PlayerState->CurrentlySelectedAlternative)
            return Finish(PurchaseGenericFailureEvent);
        const ShopItemAlternative alternative = *m_PlayerState->CurrentlySelectedAlternative;
        m_Running = StartStep(alternative.HCBundle ? RealMoneyPath(alternative) : VirtualPath(alternative));
    }

    FsmEvent PurchaseSuccessEvent;
    FsmEvent PurchaseGenericFailureEvent;
    FsmEvent NoAnswerEvent; ///< In place of the failure's, where set, when the server did not answer.

private:
    void Fail(const AspectOperationResult& result = {}) {
        m_Running.Stop();
        Finish(FailureEvent(result, PurchaseGenericFailureEvent, NoAnswerEvent));
    }

    Step<bool> Buy(Asset<DBOnlineStoreItem> item) {
        m_Result = std::make_shared<AspectOperationResult>();
        co_await m_Store->PurchaseItem(item, std::string(item->GetCurrencyId()), item->CatalogVersion, m_Result);
        co_return m_Result->Success;
    }

    Step<> VirtualPath(ShopItemAlternative alternative) {
        // A bundle that could not be bought leaves the item unbought.
        if (alternative.SCBundle && !co_await Buy(alternative.SCBundle))
            co_return Fail(*m_Result);
        if (alternative.TargetItem && !co_await Buy(alternative.TargetItem))
            co_return Fail(*m_Result);
        Finish(PurchaseSuccessEvent);
    }

    Step<> RealMoneyPath(ShopItemAlternative alternative) {
        const auto init = std::make_shared<StoreAspect::StoreInitCustomBundlePurchaseOperationResult>();
        co_await m_Store->InitCustomBundlePurchase(
            m_PlayerId,
            {.DesiredItem = alternative.TargetItem ? alternative.TargetItem->RemoteId : "",
             .SCBundleId = alternative.SCBundle ? std::optional(alternative.SCBundle->RemoteId) : std::nullopt,
             .HCBundleId = alternative.HCBundle->RemoteId},
            init);
        if (!init->Success)
            co_return Fail(*init);
        m_TransactionId = init->TransactionId;

        const auto payment = std::make_shared<IAP::IAPAdapterOperationResult>();
        co_await m_Adapter->PerformPurchase(alternative.HCBundle->Id, payment);
        if (!payment->Success)
            Log::Error("[PurchaseAlternativeBundleShopOperationFSMAction] IAPError: {0}",
                       payment->Error ? payment->Error->Error : std::string());

        // The server decides: a cancelled payment has no validated receipt, and resolves nothing.
        const auto resolved = std::make_shared<AspectOperationResult>();
        co_await m_Store->ResolveCustomBundlePurchase(m_PlayerId, {.TransactionId = m_TransactionId}, resolved);
        if (!resolved->Success)
            co_return Fail(*resolved);
        Finish(PurchaseSuccessEvent);
    }

    Ref<VKZMainPlayerState> m_PlayerState;
    Ref<StoreAspect> m_Store;
    std::string m_PlayerId;
    Ref<IAP::IAPAdapter> m_Adapter;
    std::string m_TransactionId;
    std::shared_ptr<AspectOperationResult> m_Result; ///< Of the last bundle or item bought.
    StepHandle m_Running;
};

REFLECT(PurchaseAlternativeBundleShopOperationFSMAction, FsmAction) {
    FIELD(PurchaseSuccessEvent);
    FIELD(PurchaseGenericFailureEvent);
    FIELD(NoAnswerEvent);
}

} // namespace Orvo::VKZ
