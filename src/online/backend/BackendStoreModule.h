// The backend's store: the catalog, purchases with virtual currency, and the validation of store receipts.
// Its operations are those of its area; the base gives it the service and the error handling.
#pragma once

#include "online/backend/BackendModule.h"

namespace Orvo::Velmora {

class BackendStoreModule : public BackendBaseModule {
protected:
    Step<> OnInitialize() override { co_return; }
    Step<> OnUninitialize() override { co_return; }
};

} // namespace Orvo::Velmora
