// In-app purchasing: a store sells consumable products by id and tells a listener what came of each initialisation
// and purchase. A paid purchase stays pending in the store until the game confirms it, and the store delivers it again
// after every initialisation until then. Every answer reaches the listener on the main thread, in a later frame than
// the call that caused it, and none reaches a listener that has gone.
//
//     ConfigurationBuilder builder =
//     ConfigurationBuilder::Instance(StandardPurchasingModule::Instance(AppStore::GooglePlay));
//     builder.AddProduct("hc_pack_small", ProductType::Consumable);
//     Purchasing::Initialize(*this, builder);
#pragma once

#include "platform/reflect/Ref.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Purchasing {

/// A price in millionths of its currency's unit, so that 19.99 times 100 is exactly 1999.
struct Decimal {
    /// "19.99", "0.999", "5"; nothing for anything else, or for more than six decimals.
    static std::optional<Decimal> Parse(std::string_view text);
    /// The price times `factor`, cut towards zero to a whole number.
    std::int64_t TimesTruncated(std::int64_t factor) const { return Millionths * factor / 1'000'000; }

    std::int64_t Millionths = 0;
};

enum class AppStore { GooglePlay, AppleAppStore, Simulated };
enum class ProductType { Consumable };
enum class PurchaseProcessingResult { Complete, Pending };
enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

struct ProductDefinition {
    std::string Id;              ///< The game's.
    std::string StoreSpecificId; ///< The store's; the same as Id here.
    ProductType Type = ProductType::Consumable;
};

struct ProductMetadata {
    std::string LocalizedPriceString; ///< As the store shows it: "€1.99".
    std::string LocalizedTitle;
    std::string LocalizedDescription;
    std::string IsoCurrencyCode; ///< ISO 4217: "EUR".
    Decimal LocalizedPrice;
};

class Product {
public:
    bool HasReceipt() const { return !Receipt.empty(); }

    ProductDefinition Definition;
    ProductMetadata Metadata;
    bool AvailableToPurchase = false; ///< False for a product that the store does not sell.
    /// Of the purchase being delivered; empty outside one.
    std::string TransactionID;
    /// {"Store":..., "TransactionID":..., "Payload":...}, as the store wrote it.
    std::string Receipt;
};

struct PurchaseEventArgs {
    std::shared_ptr<Product> PurchasedProduct;
};

class IStoreController {
public:
    virtual ~IStoreController() = default;

    /// Every product that was configured, in the order of configuration.
    virtual const std::vector<std::shared_ptr<Product>>& Products() const = 0;
    /// Null for an id that was not configured.
    virtual std::shared_ptr<Product> WithID(std::string_view id) const = 0;
    /// The outcome comes to the listener: ProcessPurchase once paid, OnPurchaseFailed otherwise.
    virtual void InitiatePurchase(std::string_view productId) = 0;
    /// Ends a purchase that ProcessPurchase left pending.
    virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

/// The stores' own extras. None is offered, so this is empty.
class IExtensionProvider {
public:
    virtual ~IExtensionProvider() = default;
};

class IStoreListener {
public:
    virtual ~IStoreListener() = default;

    virtual void OnInitializeFailed(InitializationFailureReason error) = 0;
    /// Pending keeps the purchase in the store, to be confirmed later or delivered again.
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& purchaseEvent) = 0;
    virtual void OnPurchaseFailed(std::shared_ptr<Product> product, PurchaseFailureReason failureReason) = 0;
    virtual void OnInitialized(Ref<IStoreController> controller, Ref<IExtensionProvider> extensions) = 0;
};

struct StandardPurchasingModule {
    static StandardPurchasingModule Instance(AppStore store) { return {store}; }

    AppStore Store = AppStore::Simulated;
};

class ConfigurationBuilder {
public:
    static ConfigurationBuilder Instance(StandardPurchasingModule module) { return ConfigurationBuilder(module); }

    ConfigurationBuilder& AddProduct(std::string id, ProductType type);

    StandardPurchasingModule Module;
    std::vector<ProductDefinition> Products;

private:
    explicit ConfigurationBuilder(StandardPurchasingModule module) : Module(module) {}
};

/// Asks the store for the products, then answers OnInitialized or OnInitializeFailed. The controller lives as long as
/// the Runtime; each call makes a new one and leaves the earlier ones working.
void Initialize(Ref<IStoreListener> listener, const ConfigurationBuilder& builder);

std::string_view ReasonName(InitializationFailureReason reason);
std::string_view ReasonName(PurchaseFailureReason reason);

} // namespace Platform::Purchasing
