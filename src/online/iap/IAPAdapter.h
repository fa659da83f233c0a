// The store-independent half of a purchasing adapter: it is the store's listener and holds the products that can be
// bought, the real-money items of the store table. The game's adapters (VKZIAPAdapter and its three stores) fill in
// the rest. The store controller is class-wide: it outlives the adapter that received it, as the store does, while
// the catalog is each adapter's own, so an adapter that has not initialised counts as not initialised.
#pragma once

#include "core/foundation/ObjectId.h"
#include "online/iap/IAPAdapterOperationResult.h"
#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"
#include "platform/store/Purchasing.h"

namespace Orvo::Velmora {
class DBOnlineStoreItem;
}

namespace Orvo::Velmora::IAP {

namespace Purchasing = Platform::Purchasing;

class IAPAdapter : public Component, public Purchasing::IStoreListener {
public:
    enum class IAPTargetPlatform { Android, IOS, Editor };

    /// The running platform's kind, as a target: the game counts as Android unless it runs as iOS.
    bool IsCurrentPlatformAdapter() const;
    bool IsInitialized() const;

    virtual void OnInitSuccess();
    virtual void OnInitFailed();
    virtual void OnPurchaseSuccess();
    virtual void OnPurchaseFailed();
    virtual Step<> Init(std::shared_ptr<IAPAdapterOperationResult> result) = 0;
    virtual Step<> InitializePurchasing() = 0;
    virtual Step<> PerformPurchase(ObjectId productId, std::shared_ptr<IAPAdapterOperationResult> result) = 0;
    virtual void PerformPurchase(ObjectId productId) = 0;

    // The store's listener.
    Purchasing::PurchaseProcessingResult
    ProcessPurchase(const Purchasing::PurchaseEventArgs& purchaseEvent) override = 0;
    void OnInitialized(Ref<Purchasing::IStoreController> controller,
                       Ref<Purchasing::IExtensionProvider> extensions) override;
    void OnInitializeFailed(Purchasing::InitializationFailureReason error) override;
    void OnPurchaseFailed(std::shared_ptr<Purchasing::Product> product,
                          Purchasing::PurchaseFailureReason failureReason) override;

    /// Nothing in the game listens to these; they are for tools.
    Signal<> InitSuccess;
    Signal<> InitFailed;
    Signal<> PurchaseSuccess;
    Signal<> PurchaseFailed;

    IAPTargetPlatform TargetPlatform = IAPTargetPlatform::Editor;
    /// None until the adapter's initialisation fills it.
    std::optional<std::vector<Asset<DBOnlineStoreItem>>> Catalog;

protected:
    /// Registers the catalog, as consumables named by their remote ids, and starts the store with this listener.
    void InitPurchaseFromBuilder(Purchasing::ConfigurationBuilder builder);

    /// Of the last initialisation that succeeded; none once the store has gone, or an initialisation failed.
    static inline Ref<Purchasing::IStoreController> m_StoreController;
};

} // namespace Orvo::Velmora::IAP
