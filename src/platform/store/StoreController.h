// The store controller that an initialisation hands to its listener, and the service that keeps the controllers for
// as long as their listeners live (a soft reboot ends the listener, and the next initialisation drops its controller).
// A controller runs one purchase at a time; a purchase that its listener leaves pending is finished in the store only
// when the listener confirms it.
#pragma once

#include "platform/scene/Runtime.h"
#include "platform/store/Purchasing.h"

#include <functional>
#include <set>

namespace Platform::Purchasing {

class StoreConnection;
struct StorePurchase;

class StoreController final : public Object, public IStoreController, public IExtensionProvider {
public:
    StoreController(Ref<IStoreListener> listener, const ConfigurationBuilder& builder,
                    std::unique_ptr<StoreConnection> connection);
    ~StoreController() override;

    /// Asks for the offers; then tells the listener, and delivers what is pending.
    void Start();

    const std::vector<std::shared_ptr<Product>>& Products() const override { return m_products; }
    std::shared_ptr<Product> WithID(std::string_view id) const override;
    void InitiatePurchase(std::string_view productId) override;
    void ConfirmPendingPurchase(const Product& product) override;

    /// False once the listener is gone: nothing can reach the controller any more.
    bool IsHeard() const { return static_cast<bool>(m_listener); }

private:
    std::shared_ptr<StoreController> Self() { return std::static_pointer_cast<StoreController>(shared_from_this()); }
    /// Runs at the start of the next frame, while both this and the listener live.
    void Later(std::function<void(IStoreListener&)> call);
    void Deliver(const StorePurchase& purchase);

    Ref<IStoreListener> m_listener;
    std::unique_ptr<StoreConnection> m_connection;
    std::vector<std::shared_ptr<Product>> m_products;
    std::set<std::string> m_pending; ///< Transactions that the listener left pending.
    bool m_buying = false;
};

/// Which store the stand-ins are reached at. A test may replace the way to connect.
class PurchasingService final : public Service {
public:
    void Initialize(Ref<IStoreListener> listener, const ConfigurationBuilder& builder);

    std::string StandInOrigin = "https://services.vkz.invalid";
    std::function<std::unique_ptr<StoreConnection>(AppStore)> Connect;

private:
    std::vector<std::shared_ptr<StoreController>> m_controllers;
};

} // namespace Platform::Purchasing
