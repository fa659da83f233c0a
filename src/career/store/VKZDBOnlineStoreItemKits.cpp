/*
 * Fills a kit item from its creation data: the base item takes the data first, then the item's
 * custom data becomes the kit record and its tags become the list of components.
 */
#include "career/store/VKZDBOnlineStoreItemKits.h"

#include "career/garage/BikeComponentTypeUtils.h"
#include "platform/device/Log.h"

namespace Orvo::VKZ {

REFLECT(RepairKitData) {
    FIELD(integrity);
}

REFLECT(TuningKitData) {
    FIELD(tuning);
    FIELD(duration);
}

REFLECT(VKZDBOnlineStoreItemRepairKit, VKZDBOnlineStoreItemKit<RepairKitData>) {}
REFLECT(VKZDBOnlineStoreItemTuningKit, VKZDBOnlineStoreItemKit<TuningKitData>) {}

template<class TKitData>
Step<> VKZDBOnlineStoreItemKit<TKitData>::Initialize(StoreItemCreationData creationData) {
    co_await DBOnlineStoreItem::Initialize(std::move(creationData));
    try {
        // Parsed into a fresh record first, so a text that fails halfway leaves kitData as it was.
        TKitData read;
        FromJson(CustomData, read);
        kitData = read;
    } catch (const std::exception& error) {
        Log::Error("Item {0} has invalid kit data, so it keeps the default: {1}", Id.GetName(), error.what());
    }
    usableOn.clear();
    std::ranges::copy(BikeComponentTypeUtils::FromBackendTags(Tags), std::back_inserter(usableOn));
}

// The template's body is in this file alone, so each kit record needs its own line here.
template class VKZDBOnlineStoreItemKit<RepairKitData>;
template class VKZDBOnlineStoreItemKit<TuningKitData>;

} // namespace Orvo::VKZ
