// Turns one YAML file into its asset: a data asset, a collection of them, a template or a scene.
// Internal to the platform.
#pragma once

#include "platform/assets/AssetStore.h"

namespace Platform {

class Template;

/// Gathers the complaints about a file, so that one load reports them all.
class Complaints {
public:
    /// `place` locates an exception that does not name its own.
    void Attempt(const DataNode& place, const std::function<void()>& work);
    void ThrowIfAny() const;

private:
    std::string m_text;
};

class AssetFileReader final : public ReadContext {
public:
    AssetFileReader(AssetStore& store, Address address) : m_store(store), m_address(std::move(address)) {}

    /// Publishes the file's asset in the store. Throws DataError.
    void Read(const DataNode& document);

    Asset<DataAsset> ResolveAsset(const DataNode& node, const std::type_info& wanted) override;
    std::string ResolveAddress(const DataNode& node) override;

    /// A finished asset to copy from.
    Asset<DataAsset> LoadBase(const DataNode& node);

private:
    void ReadCollection(const DataNode& document);
    /// An empty asset of the class that the node names, or its base has, or else of `fallback`.
    Asset<DataAsset> Create(const DataNode& node, const ClassInfo* fallback);
    void Fill(DataAsset& asset, const DataNode& node);
    Address FullAddress(const DataNode& node) const;

    AssetStore& m_store;
    Address m_address;
    const DataNode* m_entries = nullptr; ///< Of a collection.
};

} // namespace Platform
