// The development store: it sells whatever is asked for, takes no money and keeps nothing.
#include "platform/device/Crypto.h"
#include "platform/scene/Runtime.h"
#include "platform/store/StoreConnection.h"

namespace Platform::Purchasing {
namespace {

// Each answer is prepared at once but handed over through Later, so a caller meets the same order
// of events as with a store over HTTP: the question returns first, the answer follows.
class SimulatedStore final : public StoreConnection {
public:
    void Offers(std::vector<std::string> productIds, OffersAnswer answer) override {
        std::vector<StoreOffer> offers;
        for (std::string& id : productIds)
            offers.push_back({std::move(id),
                              {.LocalizedPriceString = "€0.99",
                               .LocalizedTitle = "Simulated product",
                               .IsoCurrencyCode = "EUR",
                               .LocalizedPrice = {990'000}}});
        Later([answer, offers = std::move(offers)] { answer(offers); });
    }

    void Pending(PendingAnswer answer) override {
        Later([answer] { answer({}); });
    }

    void Buy(std::string productId, PurchaseAnswer answer) override {
        // Drawn once and used both as the transaction id and inside the receipt, so that the two
        // agree.
        const std::string transaction = Crypto::RandomUuid();
        Later([answer, productId, transaction] {
            answer(StorePurchase{productId, transaction,
                                 R"({"Store":"fake","TransactionID":")" + transaction +
                                     R"(","Payload":"ThisIsFakeReceiptData"})"});
        });
    }

    // No purchase was kept, so there is nothing to end. Pending likewise answers with an empty
    // list, even after a purchase that the game left unconfirmed.
    void Finish(std::string) override {}

private:
    /// Answers in the next frame, as a store does, and never after this store is gone.
    void Later(std::function<void()> call) {
        // The weak pointer does not prolong the store's life; it only tells the posted call
        // whether m_alive, and with it the store, still exists.
        Runtime::Post([alive = std::weak_ptr(m_alive), call = std::move(call)] {
            if (alive.lock())
                call();
        });
    }

    // Its value is not read. Only its lifetime matters, which ends with the store's.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace

std::unique_ptr<StoreConnection> ConnectSimulatedStore() {
    return std::make_unique<SimulatedStore>();
}

} // namespace Platform::Purchasing
