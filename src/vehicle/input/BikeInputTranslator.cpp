#include "vehicle/input/BikeInputTranslator.h"

#include "vehicle/bike/BikeController.h"

namespace Orvo::VKZ {

REFLECT(BikeInputTranslator, Component) {
    FIELD(input);
    FIELD(output);
    FIELD(bikeController);
}

void BikeInputTranslator::OnFixedStep() {
    output->SetThrottle(input->GetThrottle());
    output->SetBrake(input->GetBrake());
    output->SetSteer(input->GetSteer());
    output->SetWheelie(input->GetWheelie());
    output->SetStoppie(input->GetStoppie());
}

void BikeInputTranslator::SetForceNeutralAndHandbrake(bool hold) {
    forceNeutralAndHandbrake = hold;
    bikeController->setNeutralAndBrake(hold);
}

} // namespace Orvo::VKZ
