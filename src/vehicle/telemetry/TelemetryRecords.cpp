/*
 * Names the wheel indices for reflection and describes a collision in one line of text, with an
 * empty name when there is no surface material.
 */
#include "vehicle/telemetry/TelemetryRecords.h"

#include "platform/math/Format.h"
#include "platform/reflect/Reflect.h"

namespace Orvo::Velmora {

REFLECT_ENUM(CarWheelsVehicleIndex, FrontLeft, FrontRight, RearLeft, RearRight);
REFLECT_ENUM(BikeWheelsVehicleIndex, Front, Rear);

std::string VehicleCollisionState::ToString() const {
    return Format("isHardImpact {0} surfaceMaterial {1}", isHardImpact,
                  surfaceMaterial ? surfaceMaterial->AssetName() : std::string());
}

} // namespace Orvo::Velmora
