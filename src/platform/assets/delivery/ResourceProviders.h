// A provider fetches the resources whose locations name it. The standard ones take a web address, or a path in the
// shipped content folder.
#pragma once

#include "platform/assets/AsyncOperation.h"
#include "platform/assets/delivery/ResourceLocation.h"

namespace Platform {

/// One request to a provider, to be answered once, now or later. An answer that nobody wants any more is dropped.
class ProvideHandle {
public:
    ProvideHandle(const Operation& request, Location location) : m_request(request), m_location(std::move(location)) {}

    const ResourceLocation& GetLocation() const { return *m_location; }

    /// Answers with what `produce` gives in the Loading phase, or fails with what it throws.
    void Complete(std::function<std::any()> produce) const;
    void Fail(std::string message) const;
    /// Answers as another request does, in success and in failure.
    void CompleteAs(Operation other) const;

    /// Gives the request what it is waiting for, to be dropped when it ends or is abandoned.
    void Await(std::shared_ptr<void> pending, std::function<std::uint64_t()> bytesReceived = {}) const;

private:
    std::weak_ptr<AsyncOperation> m_request;
    Location m_location;
};

class ResourceProvider : public Object {
public:
    /// What catalogs call the provider.
    virtual std::string_view ProviderId() const = 0;
    virtual void Provide(ProvideHandle handle) = 0;
};

/// Gives a std::shared_ptr<Bundle>, which it has checked and put in the bundle cache.
class AssetBundleProvider : public ResourceProvider {
public:
    static constexpr std::string_view Id = "Platform.AssetBundleProvider";

    std::string_view ProviderId() const override { return Id; }
    void Provide(ProvideHandle handle) override;
};

/// Gives a std::string.
class TextDataProvider : public ResourceProvider {
public:
    static constexpr std::string_view Id = "Platform.TextDataProvider";

    std::string_view ProviderId() const override { return Id; }
    void Provide(ProvideHandle handle) override;
};

/// Gives a ContentCatalog.
class JsonAssetProvider : public ResourceProvider {
public:
    static constexpr std::string_view Id = "Platform.JsonAssetProvider";

    std::string_view ProviderId() const override { return Id; }
    void Provide(ProvideHandle handle) override;
};

} // namespace Platform
