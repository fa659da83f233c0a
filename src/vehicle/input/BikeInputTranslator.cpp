/*
 * Copies the chain's resolved controls to the output record on fixed steps, and passes the grid
 * hold straight on to the bike.
 */
#include "vehicle/input/BikeInputTranslator.h"

#include "vehicle/bike/BikeController.h"

namespace Orvo::VKZ {

REFLECT(BikeInputTranslator, Component) {
    FIELD(input);
    FIELD(output);
    FIELD(bikeController);
}

void BikeInputTranslator::OnFixedStep() {
    // Sums in the chain may leave the range and SetControls is not one of the clamping setters, so
    // the clamp belongs here: a throttle of 1.4 goes out as 1.
    SetControls(*output, input->Controls().Clamped());
}

void BikeInputTranslator::SetForceNeutralAndHandbrake(bool hold) {
    forceNeutralAndHandbrake = hold;
    bikeController->setNeutralAndBrake(hold);
}

} // namespace Orvo::VKZ
