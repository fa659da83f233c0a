#include "online/iap/IAPAdapter.h"

#include "career/store/DBOnlineStoreItemsTable.h"
#include "platform/device/Application.h"

#include <fmt/format.h>

namespace Orvo::Velmora::IAP {

REFLECT_ENUM(IAPAdapter::IAPTargetPlatform, Android, IOS, Editor);

REFLECT(IAPAdapter, Component) {
    FIELD(TargetPlatform);
}

std::string IAPAdapterOperationResult::ToString() const {
    return fmt::format("Success : {0} , Error : {1}", Success ? "True" : "False", Error ? Error->ToString() : "");
}

// The game counts as Android wherever it runs, as for the online services: Google Play is the store that it has a
// stand-in for. Only a device that runs as iOS takes the App Store's adapter.
bool IAPAdapter::IsCurrentPlatformAdapter() const {
    switch (Application::Kind()) {
    case PlatformKind::IOS: return TargetPlatform == IAPTargetPlatform::IOS;
    case PlatformKind::Android:
    case PlatformKind::Desktop: return TargetPlatform == IAPTargetPlatform::Android;
    }
    return false;
}

bool IAPAdapter::IsInitialized() const {
    return m_StoreController && Catalog.has_value();
}

void IAPAdapter::OnInitSuccess() {
    InitSuccess.Raise();
}

void IAPAdapter::OnInitFailed() {
    InitFailed.Raise();
}

void IAPAdapter::OnPurchaseSuccess() {
    PurchaseSuccess.Raise();
}

void IAPAdapter::OnPurchaseFailed() {
    PurchaseFailed.Raise();
}

void IAPAdapter::OnInitialized(Ref<Purchasing::IStoreController> controller, Ref<Purchasing::IExtensionProvider>) {
    m_StoreController = controller;
    OnInitSuccess();
}

void IAPAdapter::OnInitializeFailed(Purchasing::InitializationFailureReason error) {
    Log::Warning("[IAPSystem] OnInitializeFailed InitializationFailureReason:{0}", Purchasing::ReasonName(error));
    // The controller of an earlier initialisation would make this failed one count as initialised.
    m_StoreController = nullptr;
    OnInitFailed();
}

void IAPAdapter::OnPurchaseFailed(std::shared_ptr<Purchasing::Product> product,
                                  Purchasing::PurchaseFailureReason failureReason) {
    Log::Warning("[IAPSystem] OnPurchaseFailed: FAIL. Product: '{0}', PurchaseFailureReason: {1}",
                 product ? product->Definition.StoreSpecificId : "", Purchasing::ReasonName(failureReason));
    OnPurchaseFailed();
}

void IAPAdapter::InitPurchaseFromBuilder(Purchasing::ConfigurationBuilder builder) {
    for (const Asset<DBOnlineStoreItem>& item : Catalog.value_or(std::vector<Asset<DBOnlineStoreItem>>()))
        builder.AddProduct(item->RemoteId, Purchasing::ProductType::Consumable);
    Purchasing::Initialize(Ref<Purchasing::IStoreListener>(this), builder);
}

} // namespace Orvo::Velmora::IAP
