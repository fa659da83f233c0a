/*
 * Reports each purchase as successful at once and completes it, without looking at its arguments.
 */
#include "online/iap/EditorIAPAdapter.h"

namespace Orvo::VKZ {

REFLECT(EditorIAPAdapter, VKZIAPAdapter) {}

Purchasing::PurchaseProcessingResult EditorIAPAdapter::ProcessPurchase(const Purchasing::PurchaseEventArgs&) {
    OnPurchaseSuccess();
    return Purchasing::PurchaseProcessingResult::Complete;
}

} // namespace Orvo::VKZ
