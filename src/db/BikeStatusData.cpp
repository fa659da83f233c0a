/*
 * Registers the component states with the reflection, tells whether a tuning kit has run out, and
 * finds a component's state by its type.
 */
#include "db/BikeStatusData.h"

#include "platform/device/Clock.h"
#include "platform/reflect/Reflect.h"

#include <utility>

namespace Orvo::VKZ {

REFLECT_ENUM(BikeComponentType, None, Engine, Suspension, Brakes, Tires, ExaustSystem);

REFLECT(BikeComponentStatusData) {
    FIELD(StatValue);
    FIELD(IntegrityValue);
    FIELD(TuningKitId);
    FIELD(TuningKitValue);
    FIELD(TuningKitExpirationDate);
}

REFLECT(BikeStatusData) {
    FIELD(EngineStatus);
    FIELD(SuspensionStatus);
    FIELD(TiresStatus);
    FIELD(BrakesStatus);
    FIELD(ExaustSystemStatus);
}

// Goes by the date alone and not by TuningKitId, so a component with the default date of 0 counts
// as expired.
bool BikeComponentStatusData::TuningKitExpired() const {
    return DateTime::FromUnixSeconds(TuningKitExpirationDate) < Clock::UtcNow();
}

const BikeComponentStatusData* BikeStatusData::operator[](BikeComponentType type) const {
    switch (type) {
    case BikeComponentType::Engine: return &EngineStatus;
    case BikeComponentType::Suspension: return &SuspensionStatus;
    case BikeComponentType::Brakes: return &BrakesStatus;
    case BikeComponentType::Tires: return &TiresStatus;
    case BikeComponentType::ExaustSystem: return &ExaustSystemStatus;
    default: return nullptr;
    }
}

// Shares the switch above. std::as_const picks the const overload, without which this would call
// itself forever; casting the const away is sound because this object is not const.
BikeComponentStatusData* BikeStatusData::operator[](BikeComponentType type) {
    return const_cast<BikeComponentStatusData*>(std::as_const(*this)[type]);
}

} // namespace Orvo::VKZ
