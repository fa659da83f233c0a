/*
 * Registers both fakes for reflection, with Speed as a field.
 */
#include "visuals/FakeWheels.h"

namespace Orvo::Velmora {

REFLECT(FakeWheels, VehicleDataProvider) {
    FIELD(Speed);
}
REFLECT(FakeWheeledVehicle, Vehicle) {}

} // namespace Orvo::Velmora
