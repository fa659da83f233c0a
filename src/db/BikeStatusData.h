// The wear and tuning of a bike's five components. The backend owns the player's; each bike spec has a fixed one.
#pragma once

#include "core/Namespaces.h"

#include <memory>
#include <string>

namespace Orvo::VKZ {

enum class BikeComponentType { None, Engine, Suspension, Brakes, Tires, ExaustSystem };

struct BikeComponentStatusData {
    bool TuningKitExpired() const;
    BikeComponentStatusData Clone() const { return *this; }

    float StatValue = 1.0f;      ///< The performance factor that the physics reads.
    float IntegrityValue = 1.0f; ///< 1 is intact; wear lowers it towards 0.
    std::string TuningKitId;     ///< The catalog id of the active kit; empty for none.
    float TuningKitValue = 1.0f;
    int TuningKitExpirationDate = 0; ///< Unix seconds.
};

struct BikeStatusData {
    /// Null for `None`.
    const BikeComponentStatusData* operator[](BikeComponentType type) const;
    BikeComponentStatusData* operator[](BikeComponentType type);
    std::shared_ptr<BikeStatusData> Clone() const { return std::make_shared<BikeStatusData>(*this); }

    BikeComponentStatusData EngineStatus;
    BikeComponentStatusData SuspensionStatus;
    BikeComponentStatusData TiresStatus;
    BikeComponentStatusData BrakesStatus;
    BikeComponentStatusData ExaustSystemStatus;
};

} // namespace Orvo::VKZ
