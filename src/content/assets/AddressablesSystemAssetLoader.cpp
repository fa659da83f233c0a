/*
 * Shares each loaded asset among its owners by counting loads and unloads. Load and Unload put an
 * operation in the queue of the reference's record, found by its runtime key, and one Process step
 * per record works through that queue in order. The first load fetches the asset, later ones reuse
 * its handle, and the unload that brings RefCount to 0 releases it. The record goes once its queue
 * is empty and its count is 0.
 */
#include "content/assets/AddressablesSystemAssetLoader.h"

#include "platform/graphics/Material.h"

namespace Orvo::Velmora {
namespace {

/// One owner's fault must not hold up the others in the queue.
void CallBack(const AddressablesSystemAssetLoader::AssetReferenceData& data) {
    try {
        // A copy, because the callback may call Unload with this same delegate, which clears the
        // one in the queue while it is running.
        const AssetReferenceDelegate delegate = data.Operations.front().Delegate;
        delegate(data.Asset);
    } catch (const std::exception& exception) {
        Log::Error("The callback for {0} failed: {1}", data.Asset.RuntimeKey(), exception.what());
    }
}

} // namespace

REFLECT(AddressablesSystemAssetLoader, BaseAddressablesAssetLoader) {}

// Silences the operation but leaves it in the queue. A load that is unloaded before it finishes
// still raises the count to 1, and the queued unload takes it back to 0 and releases the asset.
void AddressablesSystemAssetLoader::AssetReferenceOperation::RemoveDelegate(const AssetReferenceDelegate& delegate) {
    if (Delegate == delegate)
        Delegate = {};
}

bool AddressablesSystemAssetLoader::IsValid(const AssetReference& inAssetReference) const {
    return !inAssetReference.AssetId().empty();
}

bool AddressablesSystemAssetLoader::Load(const AssetReference& inAssetReference, AssetType type,
                                         AssetReferenceDelegate onAssetReferenceLoaded) {
    if (!IsValid(inAssetReference)) {
        Log::Warning("Trying to load an invalid asset reference {0}", inAssetReference.RuntimeKey());
        return false;
    }
    // An existing record is kept, with its count and queue. Process holds a pointer to it across
    // frames, so the container must not move its records when others are added.
    AssetReferenceData& data =
        AssetOperations.try_emplace(inAssetReference.RuntimeKey(), AssetReferenceData{inAssetReference}).first->second;
    Enqueue(data, {AssetReferenceOperationType::Load, std::move(onAssetReferenceLoaded), type});
    return true;
}

bool AddressablesSystemAssetLoader::LoadMaterial(const AssetReference& inAssetReference,
                                                 AssetReferenceDelegate onAssetReferenceLoaded) {
    return Load<Material>(inAssetReference, std::move(onAssetReferenceLoaded));
}

bool AddressablesSystemAssetLoader::LoadSprite(const AssetReferenceSprite& inAssetReference,
                                               AssetReferenceDelegate onAssetReferenceLoaded) {
    return Load<DataAsset>(inAssetReference, std::move(onAssetReferenceLoaded));
}

bool AddressablesSystemAssetLoader::Unload(const AssetReference& inAssetReference,
                                           AssetReferenceDelegate onAssetReferenceUnloaded,
                                           AssetReferenceDelegate onAssetReferenceLoaded) {
    if (!IsValid(inAssetReference)) {
        Log::Warning("Trying to unload an invalid asset reference");
        return false;
    }
    // A record exists while its count is above 0 or operations are waiting, so an unload is also
    // accepted while its load is still in the queue.
    const auto record = AssetOperations.find(inAssetReference.RuntimeKey());
    if (record == AssetOperations.end()) {
        Log::Error("Can't unload the assetReference cause wasn't previously loaded");
        return false;
    }
    for (AssetReferenceOperation& operation : record->second.Operations)
        operation.RemoveDelegate(onAssetReferenceLoaded);
    Enqueue(record->second, {AssetReferenceOperationType::Unload, std::move(onAssetReferenceUnloaded)});
    return true;
}

bool AddressablesSystemAssetLoader::UnloadMaterial(const AssetReference& inAssetReference,
                                                   AssetReferenceDelegate onAssetReferenceUnloaded,
                                                   AssetReferenceDelegate onAssetReferenceLoaded) {
    return Unload(inAssetReference, std::move(onAssetReferenceUnloaded), std::move(onAssetReferenceLoaded));
}

bool AddressablesSystemAssetLoader::UnloadSprite(const AssetReferenceSprite& inAssetReference,
                                                 AssetReferenceDelegate onAssetReferenceUnloaded,
                                                 AssetReferenceDelegate onAssetReferenceLoaded) {
    return Unload(inAssetReference, std::move(onAssetReferenceUnloaded), std::move(onAssetReferenceLoaded));
}

// References in data assets outlive a reboot, and would hold their bundles for ever.
void AddressablesSystemAssetLoader::OnDestroy() {
    // One release per record, whatever its count: the asset is loaded at a count of 0 and its
    // handle is shared from then on.
    for (const auto& [key, data] : AssetOperations)
        data.Asset.ReleaseAsset();
}

void AddressablesSystemAssetLoader::Enqueue(AssetReferenceData& data, AssetReferenceOperation operation) {
    operation.Frame = Time::FrameCount();
    data.Operations.push_back(std::move(operation));
    // The queue, unlike the handle, also tells of a step that is still in its first run. Every operation waits at
    // least once, so the record outlives this call.
    if (data.Operations.size() == 1 && IsAlive() && Owner().IsActive())
        data.Coroutine = StartStep(Process(&data));
}

Step<> AddressablesSystemAssetLoader::Process(AssetReferenceData* data) {
    // An operation leaves the queue only after it has ended. A callback that queues another one
    // therefore finds the queue occupied, and Enqueue does not start a second step for the record.
    for (; !data->Operations.empty(); data->Operations.pop_front()) {
        if (data->Operations.front().Type == AssetReferenceOperationType::Load)
            co_await ExecuteLoad(data);
        else
            co_await ExecuteUnload(data);
    }
    data->Coroutine = {};
    // The record may be gone after this, so nothing that uses data can follow.
    if (data->RefCount == 0)
        AssetOperations.erase(data->Asset.RuntimeKey());
}

Step<> AddressablesSystemAssetLoader::ExecuteLoad(AssetReferenceData* data) {
    // The wanted type matters only for the load that finds the count at 0; later loads get the
    // asset as it was first loaded. An asset already there that is asked for in frame 100 calls
    // back in frame 101 at the earliest.
    const OperationHandle load =
        data->RefCount > 0 ? data->Asset.Handle() : data->Asset.LoadAsset(data->Operations.front().Wanted);
    // An asset that is there already must not call back inside the call that asks for it.
    while (!load.IsDone() || Time::FrameCount() == data->Operations.front().Frame)
        co_await NextFrame();
    // A failed load that is done counts as well, so it needs its unload like the others, and until
    // then further loads get the same handle.
    ++data->RefCount;
    CallBack(*data);
}

Step<> AddressablesSystemAssetLoader::ExecuteUnload(AssetReferenceData* data) {
    // With two loads counted, the first unload goes from 2 to 1 and keeps the asset, and the
    // second reaches 0 and releases it. An unload at 0 changes nothing but still calls back.
    if (data->RefCount > 0 && --data->RefCount == 0)
        data->Asset.ReleaseAsset();
    CallBack(*data);
    // This is the wait that Enqueue relies on. It comes after the callback, so on an idle record
    // the unload's callback runs inside the call to Unload, unlike a load's.
    co_await NextFrame();
}

} // namespace Orvo::Velmora
