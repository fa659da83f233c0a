/*
 * Joins the game's products, one store connection and the listener. Start matches the store's
 * offers to the products, reports the outcome and, on success, asks for unfinished purchases;
 * these and new ones from InitiatePurchase meet in Deliver. There the listener either completes a
 * purchase, which finishes it in the store, or leaves it in m_pending until
 * ConfirmPendingPurchase. Callbacks hold weak pointers, so the list in PurchasingService is what
 * keeps a controller alive between frames.
 */
#include "platform/store/StoreController.h"

#include "platform/device/Log.h"
#include "platform/store/StoreConnection.h"

#include <algorithm>

namespace Platform::Purchasing {

StoreController::StoreController(Ref<IStoreListener> listener, const ConfigurationBuilder& builder,
                                 std::unique_ptr<StoreConnection> connection)
    : m_listener(std::move(listener)), m_connection(std::move(connection)) {
    // When an id was added twice, the first definition stays and the later one is ignored.
    for (const ProductDefinition& definition : builder.Products)
        if (!WithID(definition.Id))
            m_products.push_back(std::make_shared<Product>(Product{.Definition = definition}));
}

StoreController::~StoreController() = default;

void StoreController::Start() {
    std::vector<std::string> ids;
    for (const std::shared_ptr<Product>& product : m_products)
        ids.push_back(product->Definition.StoreSpecificId);

    const std::weak_ptr<StoreController> weak = Self();
    m_connection->Offers(std::move(ids), [weak](std::optional<std::vector<StoreOffer>> offers) {
        const std::shared_ptr<StoreController> self = weak.lock();
        // Without a listener nothing is reported and the pending purchases are not asked for, so
        // they remain in the store.
        if (!self || !self->m_listener)
            return;
        if (!offers)
            return self->m_listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
        // Offers for ids that were not configured are passed over. Products without an offer keep
        // AvailableToPurchase false.
        for (const StoreOffer& offer : *offers)
            if (const std::shared_ptr<Product> product = self->WithID(offer.ProductId)) {
                product->Metadata = offer.Metadata;
                product->AvailableToPurchase = true;
            }
        // One product on offer is enough to succeed; with three configured and one offered,
        // OnInitialized is called and the other two cannot be bought.
        if (std::ranges::none_of(self->m_products, &Product::AvailableToPurchase))
            return self->m_listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);

        // The listener gets the controller before any old purchase is asked for, so it already has
        // the means to confirm what ProcessPurchase leaves pending.
        self->m_listener->OnInitialized(Ref<IStoreController>(self.get()), Ref<IExtensionProvider>(self.get()));
        self->m_connection->Pending([weak](std::vector<StorePurchase> purchases) {
            if (const std::shared_ptr<StoreController> self = weak.lock())
                for (const StorePurchase& purchase : purchases)
                    self->Deliver(purchase);
        });
    });
}

std::shared_ptr<Product> StoreController::WithID(std::string_view id) const {
    const auto found = std::ranges::find(m_products, id, [](const auto& product) { return product->Definition.Id; });
    return found != m_products.end() ? *found : nullptr;
}

void StoreController::InitiatePurchase(std::string_view productId) {
    const std::shared_ptr<Product> product = WithID(productId);
    // Even a refusal known at once goes through Later, so the listener is not called from within
    // InitiatePurchase. For an id that was not configured, the product it receives is null.
    const auto fail = [this, product](PurchaseFailureReason reason) {
        Later([product, reason](IStoreListener& listener) { listener.OnPurchaseFailed(product, reason); });
    };
    if (!product || !product->AvailableToPurchase)
        return fail(PurchaseFailureReason::ProductUnavailable);
    // One purchase at a time for each controller, whatever the product. The flag falls again only
    // when the connection answers.
    if (m_buying)
        return fail(PurchaseFailureReason::ExistingPurchasePending);

    m_buying = true;
    const std::weak_ptr<StoreController> weak = Self();
    m_connection->Buy(product->Definition.StoreSpecificId,
                      [weak, product](std::variant<StorePurchase, PurchaseFailureReason> outcome) {
                          const std::shared_ptr<StoreController> self = weak.lock();
                          if (!self)
                              return;
                          // Cleared before the listener hears the outcome, so that it can start
                          // another purchase from its handler.
                          self->m_buying = false;
                          if (const auto* purchase = std::get_if<StorePurchase>(&outcome))
                              self->Deliver(*purchase);
                          else if (self->m_listener)
                              self->m_listener->OnPurchaseFailed(product, std::get<PurchaseFailureReason>(outcome));
                      });
}

void StoreController::ConfirmPendingPurchase(const Product& product) {
    // The id is set only on the copy that ProcessPurchase received, so a product taken from
    // Products() or WithID confirms nothing. Erasing first also means that a second confirmation
    // only logs a warning and does not reach the store.
    if (m_pending.erase(product.TransactionID) == 0) {
        Log::Warning("No pending purchase of {0} to confirm", product.Definition.Id);
        return;
    }
    m_connection->Finish(product.TransactionID);
}

void StoreController::Later(std::function<void(IStoreListener&)> call) {
    Runtime::Post([weak = std::weak_ptr(Self()), call = std::move(call)] {
        // The listener is looked up when the call runs, not when it is posted, since it may go in
        // between.
        if (const std::shared_ptr<StoreController> self = weak.lock(); self && self->m_listener)
            call(*self->m_listener);
    });
}

// Used for new purchases and for those the store still held. A transaction already in m_pending is
// skipped, so the listener does not get it twice while it waits for confirmation.
void StoreController::Deliver(const StorePurchase& purchase) {
    const std::shared_ptr<Product> product = WithID(purchase.ProductId);
    // A purchase of a product that this game no longer configures stays in the store, untouched.
    if (!product || !m_listener || m_pending.contains(purchase.TransactionId))
        return;
    // Each delivery has a copy of its own, so that confirming one names its own transaction.
    const auto delivered = std::make_shared<Product>(*product);
    delivered->TransactionID = purchase.TransactionId;
    delivered->Receipt = purchase.Receipt;
    // The id enters m_pending only after ProcessPurchase has returned Pending, so
    // ConfirmPendingPurchase has to come after that return.
    if (m_listener->ProcessPurchase({delivered}) == PurchaseProcessingResult::Complete)
        m_connection->Finish(purchase.TransactionId);
    else
        m_pending.insert(purchase.TransactionId);
}

void PurchasingService::Initialize(Ref<IStoreListener> listener, const ConfigurationBuilder& builder) {
    // Connect, when set, takes precedence over the choice by store.
    std::unique_ptr<StoreConnection> connection = Connect ? Connect(builder.Module.Store)
                                                  : builder.Module.Store == AppStore::Simulated
                                                      ? ConnectSimulatedStore()
                                                      : ConnectStandInStore(builder.Module.Store, StandInOrigin);
    // A purchase that such a controller was making stays unfinished in the store, which delivers it again.
    std::erase_if(m_controllers, [](const auto& earlier) { return !earlier->IsHeard(); });
    const auto controller = std::make_shared<StoreController>(std::move(listener), builder, std::move(connection));
    m_controllers.push_back(controller);
    // Started only once it is in m_controllers: the answers come in later frames and find the
    // controller through weak pointers, so without that entry it would be gone when this function
    // returns.
    controller->Start();
}

} // namespace Platform::Purchasing
