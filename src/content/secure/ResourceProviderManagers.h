// The data assets by which the settings choose providers. Each makes its provider once, so that the credentials it
// holds outlast a reboot.
#pragma once

#include "content/secure/SecureProviders.h"
#include "platform/reflect/Reflect.h"

namespace Orvo::Velmora {

// Lets the settings handle a manager without knowing which provider type is behind it.
class IAddressablesResourceProviderManager {
public:
    virtual ~IAddressablesResourceProviderManager() = default;

    virtual std::shared_ptr<ResourceProvider> Create(const AddressablesSystemSettings& settings) = 0;
    /// None before Create and after Destroy.
    virtual std::shared_ptr<ResourceProvider> Get() const = 0;
    virtual void Destroy() = 0;
};

class BaseAddressablesResourceProviderManager : public DataAsset, public IAddressablesResourceProviderManager {
public:
    // Can be asked before Create, while Get still gives null.
    virtual const std::type_info& GetCustomProviderType() const = 0;
};

// T must also convert to ResourceProvider, because Create and Get return it as one; the constraint
// alone does not demand that.
template<std::derived_from<InitializableResourceProvider> T>
class AddressablesResourceProviderManager : public BaseAddressablesResourceProviderManager {
public:
    std::shared_ptr<ResourceProvider> Create(const AddressablesSystemSettings& settings) override {
        // Only the call that makes the provider reads the settings. A later call with other
        // settings returns the same object unchanged, until Destroy has been called.
        if (!ProviderType) {
            ProviderType = std::make_shared<T>();
            ProviderType->InitWithSettings(settings);
        }
        return ProviderType;
    }
    std::shared_ptr<ResourceProvider> Get() const override { return ProviderType; }
    const std::type_info& GetCustomProviderType() const override { return typeid(T); }
    // Drops only the manager's share, so whoever still holds the pointer keeps the old provider.
    // The next Create makes a new one, which has no backend data until it is given some.
    void Destroy() override { ProviderType = nullptr; }

private:
    // Holds the provider object itself, despite the name.
    std::shared_ptr<T> ProviderType;
};

using DefaultAddressablesResourceProviderManager =
    AddressablesResourceProviderManager<DefaultInitializableResourceProvider>;
using SecureEdgeAssetBundleProviderManager = AddressablesResourceProviderManager<SecureEdgeAssetBundleProvider>;
using SecureEdgeHashProviderManager = AddressablesResourceProviderManager<SecureEdgeHashProvider>;
using SecureEdgeJsonAssetProviderManager = AddressablesResourceProviderManager<SecureEdgeJsonAssetProvider>;

} // namespace Orvo::Velmora
