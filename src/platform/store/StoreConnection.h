// How a store controller speaks to one store. The stand-in stores of Google Play and the App Store are reached over
// HTTP; the simulated store lives in the program. Each answer comes on the main thread, in a later frame, and only
// while the connection exists.
#pragma once

#include "platform/store/Purchasing.h"

#include <functional>
#include <variant>

namespace Platform::Purchasing {

/// A product as the store sells it.
struct StoreOffer {
    std::string ProductId;
    ProductMetadata Metadata;
};

/// A paid purchase, not yet confirmed.
struct StorePurchase {
    std::string ProductId;
    std::string TransactionId;
    std::string Receipt;
};

class StoreConnection {
public:
    /// Nothing when the store cannot be reached.
    using OffersAnswer = std::function<void(std::optional<std::vector<StoreOffer>>)>;
    using PendingAnswer = std::function<void(std::vector<StorePurchase>)>;
    using PurchaseAnswer = std::function<void(std::variant<StorePurchase, PurchaseFailureReason>)>;

    virtual ~StoreConnection() = default;

    /// The offers among these products; an unknown id is left out.
    virtual void Offers(std::vector<std::string> productIds, OffersAnswer answer) = 0;
    /// The purchases that were paid and never confirmed, oldest first.
    virtual void Pending(PendingAnswer answer) = 0;
    virtual void Buy(std::string productId, PurchaseAnswer answer) = 0;
    /// Once the store has heard it, the purchase is finished. Until then it stays pending.
    virtual void Finish(std::string transactionId) = 0;
};

/// The stand-in store of Google Play or the App Store, at `origin` ("https://services.vkz.invalid"), for this device.
std::unique_ptr<StoreConnection> ConnectStandInStore(AppStore store, std::string origin);
/// Sells every product at 0.99 euros, and forgets everything when the Runtime ends.
std::unique_ptr<StoreConnection> ConnectSimulatedStore();

} // namespace Platform::Purchasing
