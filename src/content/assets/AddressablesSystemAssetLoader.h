// Counts the owners of each asset reference. The loads and unloads of one reference run strictly one after another, so
// that a release never overtakes the load it belongs to; different references load side by side.
#pragma once

#include "content/assets/BaseAddressablesAssetLoader.h"

#include <deque>
#include <map>

namespace Orvo::Velmora {

class AddressablesSystemAssetLoader final : public BaseAddressablesAssetLoader {
public:
    enum class AssetReferenceOperationType { None, Load, Unload };

    struct AssetReferenceOperation {
        void RemoveDelegate(const AssetReferenceDelegate& delegate);

        AssetReferenceOperationType Type = AssetReferenceOperationType::None;
        AssetReferenceDelegate Delegate;
        AssetType Wanted{}; ///< Of a load.
        int Frame = 0;      ///< In which it was asked for.
    };

    struct AssetReferenceData {
        AssetReference Asset;                           ///< Every owner's delegate receives this one.
        std::deque<AssetReferenceOperation> Operations; ///< The first is the one in progress.
        StepHandle Coroutine;
        int RefCount = 0;
    };

    using IAddressablesAssetLoader::Load;

    bool IsValid(const AssetReference& inAssetReference) const override;
    bool Load(const AssetReference& inAssetReference, AssetType type,
              AssetReferenceDelegate onAssetReferenceLoaded) override;
    bool LoadMaterial(const AssetReference& inAssetReference, AssetReferenceDelegate onAssetReferenceLoaded) override;
    bool LoadSprite(const AssetReferenceSprite& inAssetReference,
                    AssetReferenceDelegate onAssetReferenceLoaded) override;
    bool Unload(const AssetReference& inAssetReference, AssetReferenceDelegate onAssetReferenceUnloaded = {},
                AssetReferenceDelegate onAssetReferenceLoaded = {}) override;
    bool UnloadMaterial(const AssetReference& inAssetReference, AssetReferenceDelegate onAssetReferenceUnloaded,
                        AssetReferenceDelegate onAssetReferenceLoaded) override;
    bool UnloadSprite(const AssetReferenceSprite& inAssetReference, AssetReferenceDelegate onAssetReferenceUnloaded,
                      AssetReferenceDelegate onAssetReferenceLoaded) override;

    void OnDestroy() override;

    /// By runtime key.
    std::map<std::string, AssetReferenceData> AssetOperations;

private:
    void Enqueue(AssetReferenceData& data, AssetReferenceOperation operation);
    Step<> Process(AssetReferenceData* data);
    Step<> ExecuteLoad(AssetReferenceData* data);
    Step<> ExecuteUnload(AssetReferenceData* data);
};

} // namespace Orvo::Velmora
