// The last link of a bike's input chain: each fixed step it hands the resolved input, clamped, to the physics.
#pragma once

#include "vehicle/input/BikeInputData.h"
#include "vehicle/input/VKZVehicleInputController.h"

namespace Brightwhirl::Ibisco {
class BikeController;
}

namespace Orvo::VKZ {

class BikeInputTranslator final : public Component {
public:
    void OnFixedStep() override;

    bool ForceNeutralAndHandbrake() const { return forceNeutralAndHandbrake; }
    /// Holds the bike on the grid, or lets it go.
    void SetForceNeutralAndHandbrake(bool hold);

    Ref<VKZVehicleInputController> input;
    Ref<Brightwhirl::Handlebar::BikeInputData> output;
    Ref<Brightwhirl::Ibisco::BikeController> bikeController;

private:
    bool forceNeutralAndHandbrake = false;
};

} // namespace Orvo::VKZ
