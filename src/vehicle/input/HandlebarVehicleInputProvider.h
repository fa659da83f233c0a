// The human rider's place in a bike's input chain: a stack of modifiers that rework the input in turn. The first
// copies what the player's controls wrote; the steering sensitivity and the driving aids follow.
#pragma once

#include "vehicle/input/BikeInputData.h"
#include "vehicle/input/InputController.h"
#include "vehicle/input/VehicleInput.h"

namespace Orvo::VKZ {

/// It runs whether it is enabled or not.
class HandlebarInputModifier : public Component {
public:
    /// When the provider starts.
    virtual void Initialize() {}
    virtual void ModifyInput(float deltaTime, VehicleInput& input) = 0;
};

class HandlebarRawInputModifier final : public HandlebarInputModifier {
public:
    void ModifyInput(float deltaTime, VehicleInput& input) override;

    Ref<Brightwhirl::Handlebar::BikeInputData> BikeInputData; ///< Of the control layout in use, if there is one.
    /// Of the controls that ride beside the layout: the keys and pads under a touch layout, the on-screen controls
    /// that a pointer uses under the keys' layout. Of each control the strongest counts.
    std::vector<Ref<Brightwhirl::Handlebar::BikeInputData>> AlongsideInputData;
};

class HandlebarVehicleInputProvider final : public InputProvider<VehicleInput> {
public:
    void OnWake() override;
    void OnStart() override;
    void UpdateInput(float deltaTime, VehicleInput& input, VehicleInput& globalInput) override;

    Ref<SceneObject> ModifiersRoot; ///< The modifiers on it and below it run in the order of the tree.

private:
    std::vector<Ref<HandlebarInputModifier>> modifiers;
};

} // namespace Orvo::VKZ
