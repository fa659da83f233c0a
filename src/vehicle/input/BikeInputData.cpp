/*
 * Registers the rider's five control values with the reflection system by name.
 */
#include "vehicle/input/BikeInputData.h"

namespace Brightwhirl::Handlebar {

REFLECT(BikeInputData, Component) {
    FIELD(steer);
    FIELD(throttle);
    FIELD(brake);
    FIELD(wheelie);
    FIELD(stoppie);
}

} // namespace Brightwhirl::Handlebar
