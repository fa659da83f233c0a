// The game's resource providers. A secure one turns a secure id into a signed address through the web service, and
// leaves the fetching of that address to the standard provider of its kind.
#pragma once

#include "core/Namespaces.h"
#include "platform/assets/delivery/ResourceProviders.h"

namespace Orvo::Velmora {

class AddressablesSystemSettings;

/// A secure id is this, followed by a content path.
inline constexpr std::string_view SecureIdPrefix = "cdn77://";

class InitializableResourceProvider {
public:
    virtual ~InitializableResourceProvider() = default;

    virtual void InitWithSettings(const AddressablesSystemSettings& settings) = 0;
    virtual void SetBackendData(const std::string& userToken, const std::string& deviceId) = 0;
};

class DefaultInitializableResourceProvider final : public AssetBundleProvider, public InitializableResourceProvider {
public:
    std::string_view ProviderId() const override { return "Orvo.Velmora.DefaultInitializableResourceProvider"; }
    void InitWithSettings(const AddressablesSystemSettings&) override {}
    void SetBackendData(const std::string&, const std::string&) override {}
};

class SecureEdgeAssetBundleProvider final : public AssetBundleProvider, public InitializableResourceProvider {
public:
    static constexpr std::string_view Id = "Orvo.Velmora.SecureEdgeAssetBundleProvider";

    std::string_view ProviderId() const override { return Id; }
    void Provide(ProvideHandle handle) override;
    void InitWithSettings(const AddressablesSystemSettings& settings) override;
    void SetBackendData(const std::string& userToken, const std::string& deviceId) override;

private:
    std::string m_ServiceUrl;
    std::string m_EntityToken;
    std::string m_DeviceId;
};

/// Catalogs and their hashes are needed before the login, so this provider and the next send no credentials.
class SecureEdgeHashProvider final : public ResourceProvider, public InitializableResourceProvider {
public:
    static constexpr std::string_view Id = "Orvo.Velmora.SecureEdgeHashProvider";

    SecureEdgeHashProvider();

    std::string_view ProviderId() const override { return Id; }
    void Provide(ProvideHandle handle) override;
    void InitWithSettings(const AddressablesSystemSettings& settings) override;
    void SetBackendData(const std::string&, const std::string&) override {}

private:
    std::string m_ServiceUrl;
};

/// Takes the place of the standard JSON provider, under its id.
class SecureEdgeJsonAssetProvider final : public JsonAssetProvider, public InitializableResourceProvider {
public:
    SecureEdgeJsonAssetProvider();

    void Provide(ProvideHandle handle) override;
    void InitWithSettings(const AddressablesSystemSettings& settings) override;
    void SetBackendData(const std::string&, const std::string&) override {}

private:
    std::string m_ServiceUrl;
};

} // namespace Orvo::Velmora
