/*
 * Instantiates the haptics template under the vehicle, binds it and then switches it on.
 */
#include "vehicle/haptics/BindHapticsComposer.h"

#include "platform/input/Input.h"
#include "vehicle/Vehicle.h"
#include "vehicle/haptics/VehicleHaptics.h"

namespace Orvo::Velmora {

REFLECT(BindHapticsComposer, AdditionalPrefabComposer) {
    FIELD(hapticsTemplate);
}

Step<> BindHapticsComposer::Compose(Ref<Vehicle> vehicle, Ref<GfxVehicleBinder> /*gfxBinder*/) {
    // Leaves before the template is requested, so such a device never loads it.
    if (!Input::HapticsSupported())
        co_return;
    const Ref<SceneObject> instance = co_await hapticsTemplate.Instantiate(vehicle->Owner());
    if (!instance)
        throw std::runtime_error(fmt::format("the haptics template {} did not load", hapticsTemplate.RuntimeKey()));
    Haptics::VehicleHaptics& haptics = *instance->GetComponent<Haptics::VehicleHaptics>();
    // Binding comes before enabling, because OnEnable reads the wheel count and subscribes to the
    // bound vehicle's events.
    haptics.BindToVehicle(*vehicle);
    haptics.SetEnabled(true);
}

} // namespace Orvo::Velmora
