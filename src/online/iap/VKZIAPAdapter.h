// The game's purchasing adapter, whatever the store: it builds the catalog from the store table's real-money items,
// keeps the state of the one purchase that may run at a time, starts purchases and turns the store's answers into
// the purchase routine's result. Its subclasses (StoreAdapters.h) say which store it configures and what becomes of
// a paid purchase.
//
//     IDLE --routine starts--> PURCHASING --OnPurchaseSuccess / OnPurchaseFailed--> SUCCESS / ERROR --routine--> IDLE
//
// An outcome that no routine waits for (a purchase of an earlier run, delivered again) leaves the adapter IDLE; when
// it is a grant, the adapter reads the user info itself, since no graph does for it, and raises ProfileChangedEvent.
#pragma once

#include "core/events/GameEvent.h"
#include "online/iap/IAPAdapter.h"
#include "online/system/OnlineResults.h"

namespace Orvo::VKZ {

class VKZIAPAdapter : public IAP::IAPAdapter {
public:
    enum class PurchaseStatus { IDLE, PURCHASING, SUCCESS, ERROR };

    void OnInitialized(Ref<Purchasing::IStoreController> controller,
                       Ref<Purchasing::IExtensionProvider> extensions) override;
    void OnInitSuccess() override;
    void OnInitFailed() override;
    void OnPurchaseSuccess() override;
    void OnPurchaseFailed() override;
    using IAPAdapter::OnPurchaseFailed;
    Step<> Init(std::shared_ptr<IAP::IAPAdapterOperationResult> result) override;
    /// Reads the real-money items into the catalog, and starts the store's purchasing module with them.
    Step<> InitializePurchasing() override;
    /// A paid purchase with a receipt goes to the backend, and stays pending meanwhile.
    Purchasing::PurchaseProcessingResult ProcessPurchase(const Purchasing::PurchaseEventArgs& purchaseEvent) override;
    Step<> PerformPurchase(ObjectId productId, std::shared_ptr<IAP::IAPAdapterOperationResult> result) override;
    void PerformPurchase(ObjectId productId) override;

    PurchaseStatus CurrentStatus = PurchaseStatus::IDLE;
    Asset<GameEvent> ProfileChangedEvent; ///< Raised when a purchase that nothing waited for has been read back.

protected:
    /// `store` is the one whose purchasing module the adapter starts; a refused validation's log line begins with
    /// `failureLog`.
    VKZIAPAdapter(Purchasing::AppStore store, std::string_view failureLog) : m_store(store), m_failureLog(failureLog) {}

    /// Reads the product's receipt in the store's own form, throwing DataError when it cannot, and has the backend
    /// validate it into `result`.
    virtual Step<> SendReceipt(std::shared_ptr<Purchasing::Product> product,
                               std::shared_ptr<AspectOperationResult> result) = 0;

    /// Whether a paid purchase can go to the backend; otherwise it is failed, and the store may finish it.
    bool CanValidate(const std::shared_ptr<Purchasing::Product>& product);
    /// A receipt that the backend judged, yes or no, is finished in the store. One that never reached it (no
    /// connection, no valid sign-in) stays pending, and the store delivers it again at the next initialisation: the
    /// money is not lost. A refusal is logged after `failureLog`, with the backend's reason.
    void ConcludeValidation(const Purchasing::Product& product, const AspectOperationResult& result,
                            std::string_view failureLog);

private:
    Step<> ValidatePurchase(std::shared_ptr<Purchasing::Product> product);

    Purchasing::AppStore m_store;
    std::string_view m_failureLog;
    Step<> ShowUnawaitedGrant();

    /// Set while the store has not answered an initialisation.
    bool _initComplete = false;
    /// Whether a purchase routine waits for the outcome.
    bool m_awaited = false;
};

} // namespace Orvo::VKZ
