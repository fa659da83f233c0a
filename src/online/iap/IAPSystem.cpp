/*
 * Finds the running platform's adapter, keeps it for later calls and has it initialise the store,
 * recording a success.
 */
#include "online/iap/IAPSystem.h"

namespace Orvo::Velmora::IAP {

REFLECT(IAPSystem, BaseSystem<IAPSystem>) {
    FIELD(Adapters);
}

Ref<IAPAdapter> IAPSystem::CurrentPlatformAdapter() {
    if (_currentPlatformAdapter)
        return _currentPlatformAdapter;
    for (const Ref<IAPAdapter>& adapter : Adapters)
        if (adapter && adapter->IsCurrentPlatformAdapter())
            return _currentPlatformAdapter = adapter;
    return nullptr;
}

Step<> IAPSystem::Init(std::shared_ptr<IAPAdapterOperationResult> result) {
    co_await BaseSystem::Init();
    const Ref<IAPAdapter> adapter = CurrentPlatformAdapter();
    // The result keeps the caller's preset success in this case, but m_initSuccess is not set.
    if (!adapter) {
        Log::Info("[IAPSystem] No IAP adapter available for current platform");
        co_return;
    }
    co_await adapter->Init(result);
    if (result->Success)
        m_initSuccess = true;
}

} // namespace Orvo::Velmora::IAP
