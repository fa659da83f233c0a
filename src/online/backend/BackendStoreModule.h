// The backend's store: the catalog, purchases with virtual currency, and the validation of store receipts.
// Its operations are those of its area; the base gives it the service and the error handling.
#pragma once

#include "online/backend/BackendModule.h"
#include "platform/net/BackendReceipts.h"

namespace Orvo::Velmora {

class BackendStoreModule : public BackendBaseModule {
public:
    /// Has the backend check a Google Play purchase, which grants the item: the ISO currency, the price in
    /// hundredths, and the purchase data with its signature, as the store gave them.
    Step<> ValidateGooglePlayPurchase(std::string currencyCode, uint32_t price, std::string receiptJSON,
                                      std::string signature, std::shared_ptr<ServiceOperationResult> result);
    /// The same for an App Store receipt payload.
    Step<> ValidateApplePurchase(std::string currencyCode, int32_t price, std::string receipt,
                                 std::shared_ptr<ServiceOperationResult> result);

protected:
    Step<> OnInitialize() override { co_return; }
    Step<> OnUninitialize() override { co_return; }

private:
    Step<> Validate(bool google, Platform::ReceiptRequest request, std::shared_ptr<ServiceOperationResult> result);
};

} // namespace Orvo::Velmora
