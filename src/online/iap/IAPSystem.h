// Real-money purchases: the system picks the adapter of the running platform among those it lists, and initialises
// it when the boot graph asks (InitIAPSystemFSMAction). The shop's graphs then buy through that adapter
// (IAPSystemOperationFSMAction), and the store table hides real-money items while InitSuccess is false.
#pragma once

#include "core/foundation/BaseSystem.h"
#include "online/iap/IAPAdapter.h"

namespace Orvo::Velmora::IAP {

class IAPSystem final : public BaseSystem<IAPSystem> {
public:
    /// The first adapter of the running platform, kept while it lives; none when no adapter matches.
    Ref<IAPAdapter> CurrentPlatformAdapter();
    template<class T>
    Ref<T> GetAdapter() const {
        for (const Ref<IAPAdapter>& adapter : Adapters)
            if (const Ref<T> match = adapter.As<T>())
                return match;
        return nullptr;
    }

    /// Leaves the result as it is when there is no adapter. Beside the system's own Init, which does nothing.
    Step<> Init(std::shared_ptr<IAPAdapterOperationResult> result);
    using BaseSystem::Init;

    /// Set by the first initialisation that succeeds, and never cleared.
    bool InitSuccess() const { return m_initSuccess; }

    std::vector<Ref<IAPAdapter>> Adapters;

private:
    Ref<IAPAdapter> _currentPlatformAdapter;
    bool m_initSuccess = false;
};

} // namespace Orvo::Velmora::IAP
