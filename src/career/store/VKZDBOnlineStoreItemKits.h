// Repair and tuning kits: store items whose custom data holds what the kit does, as JSON, and whose tags name the
// components it serves. The garage applies them through the backend; the server reads the same custom data.
#pragma once

#include "career/store/DBOnlineStoreItem.h"
#include "db/BikeStatusData.h"

namespace Orvo::VKZ {

struct RepairKitData {
    float integrity = 0.2f; ///< Added to a component's integrity, which stays at most 1.
};

struct TuningKitData {
    float tuning = 0.0f;   ///< The component's stat value while the kit lasts.
    float duration = 0.0f; ///< Seconds.
};

/// A kit whose custom data cannot be read keeps the defaults of its record, and says so in the log.
template<class TKitData>
class VKZDBOnlineStoreItemKit : public DBOnlineStoreItem {
public:
    REFLECT_INSIDE(VKZDBOnlineStoreItemKit, DBOnlineStoreItem) {}

    Step<> Initialize(StoreItemCreationData creationData) override;

    const TKitData& KitData() const { return kitData; }
    const std::vector<BikeComponentType>& UsableOn() const { return usableOn; }

private:
    TKitData kitData;
    std::vector<BikeComponentType> usableOn;
};

extern template class VKZDBOnlineStoreItemKit<RepairKitData>;
extern template class VKZDBOnlineStoreItemKit<TuningKitData>;

class VKZDBOnlineStoreItemRepairKit final : public VKZDBOnlineStoreItemKit<RepairKitData> {};
class VKZDBOnlineStoreItemTuningKit final : public VKZDBOnlineStoreItemKit<TuningKitData> {};

} // namespace Orvo::VKZ
