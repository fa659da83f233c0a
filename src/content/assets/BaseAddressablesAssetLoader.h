// Loading that is shared between owners: each load of a reference is matched by an unload, and the asset goes with the
// last of them. Reached through AddressablesSystem::AssetLoader().
#pragma once

#include "content/assets/AssetReferenceDelegate.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

/// Every call answers whether the request was accepted.
class IAddressablesAssetLoader {
public:
    virtual ~IAddressablesAssetLoader() = default;

    virtual bool IsValid(const AssetReference& inAssetReference) const = 0;

    template<class TAsset>
    bool Load(const AssetReference& inAssetReference, AssetReferenceDelegate onAssetReferenceLoaded) {
        return Load(inAssetReference, AssetType::Of<TAsset>(), std::move(onAssetReferenceLoaded));
    }
    virtual bool Load(const AssetReference& inAssetReference, AssetType type,
                      AssetReferenceDelegate onAssetReferenceLoaded) = 0;
    virtual bool LoadMaterial(const AssetReference& inAssetReference,
                              AssetReferenceDelegate onAssetReferenceLoaded) = 0;
    virtual bool LoadSprite(const AssetReferenceSprite& inAssetReference,
                            AssetReferenceDelegate onAssetReferenceLoaded) = 0;

    /// `onAssetReferenceLoaded` is the delegate of the matching load, which is not called if that is still pending.
    virtual bool Unload(const AssetReference& inAssetReference, AssetReferenceDelegate onAssetReferenceUnloaded = {},
                        AssetReferenceDelegate onAssetReferenceLoaded = {}) = 0;
    virtual bool UnloadMaterial(const AssetReference& inAssetReference, AssetReferenceDelegate onAssetReferenceUnloaded,
                                AssetReferenceDelegate onAssetReferenceLoaded) = 0;
    virtual bool UnloadSprite(const AssetReferenceSprite& inAssetReference,
                              AssetReferenceDelegate onAssetReferenceUnloaded,
                              AssetReferenceDelegate onAssetReferenceLoaded) = 0;
};

class BaseAddressablesAssetLoader : public Component, public IAddressablesAssetLoader {};

} // namespace Orvo::Velmora
