// Remembers every sprite and material that one owner has asked for, and lets go of them all at once.
#pragma once

#include "content/assets/AssetReferenceDelegate.h"

namespace Orvo::Velmora {

class IAssetReferenceRequest;

class AddressablesHelper {
public:
    AddressablesHelper();
    /// Releases.
    ~AddressablesHelper();
    AddressablesHelper(const AddressablesHelper&) = delete;
    AddressablesHelper& operator=(const AddressablesHelper&) = delete;

    // When these answer true the delegate is called once, in a later frame, also after a failed load. They answer
    // false for an invalid reference, and when there is no AddressablesSystem.
    bool LoadSprite(const AssetReferenceSprite& reference, AssetReferenceDelegate delegate);
    bool LoadAtlasedSprite(const AssetReferenceAtlasedSprite& reference, AssetReferenceDelegate delegate);
    bool LoadMaterial(const AssetReference& reference, AssetReferenceDelegate delegate);

    /// No delegate is called after this. The helper can be used again.
    void Release();

    int RequestCount() const { return static_cast<int>(Requests.size()); }

private:
    template<class Request>
    bool Load(const AssetReference& reference, AssetReferenceDelegate delegate);

    std::vector<std::unique_ptr<IAssetReferenceRequest>> Requests;
};

} // namespace Orvo::Velmora
