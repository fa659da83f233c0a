/*
 * Finds the entry kept under an id or appends an empty one, so that an id never has two.
 */
#include "vehicle/telemetry/VehicleDataProvider.h"

namespace Orvo::Velmora {

REFLECT(VehicleDataProvider, Component) {}

VehicleDataProvider::CachedDataType& VehicleDataProvider::EntryFor(ObjectId dataId) {
    if (const auto entry = std::ranges::find(CachedData, dataId.Id(), &CachedDataType::objId);
        entry != CachedData.end())
        return *entry;
    CachedData.reserve(DEFAULT_DATA_TYPE_SIZE);
    // The reference holds only until another entry is added, which may move the list; SetData uses
    // it at once.
    return CachedData.emplace_back(CachedDataType{.objId = dataId.Id()});
}

} // namespace Orvo::Velmora
