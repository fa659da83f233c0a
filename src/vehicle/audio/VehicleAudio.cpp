/*
 * Connects a vehicle's telemetry to its two sound components and takes it away again, using the
 * enabled state of each as the switch.
 */
#include "vehicle/audio/VehicleAudio.h"

#include "vehicle/Vehicle.h"

namespace Orvo::VKZ {

REFLECT(VehicleAudio, Component) {
    FIELD(engineAudio);
    FIELD(environmentAudio);
    FIELD(enableEnvironmentAudio);
}

void VehicleAudio::BindToVehicle(Vehicle& vehicle) {
    const Ref<VehicleDataProvider> provider = vehicle.GetVehicleDataProvider();
    engineAudio->DataProvider = provider;
    engineAudio->SetEnabled(true);
    // Set before enabling, which registers on the provider's events.
    environmentAudio->DataProvider = provider.As<VKZBikeVehicleDataProvider>();
    environmentAudio->SetEnabled(enableEnvironmentAudio);
}

void VehicleAudio::UnbindFromVehicle() {
    if (engineAudio) {
        engineAudio->SetEnabled(false);
        engineAudio->DataProvider = nullptr;
    }
    if (environmentAudio) {
        // Disabled while it still has its provider, from which its OnDisable has to unregister.
        environmentAudio->SetEnabled(false);
        environmentAudio->DataProvider = nullptr;
    }
}

void VehicleAudio::EnableEnvironmentAudio(bool enable) {
    // A provider is the sign of being bound; without one the call does nothing.
    if (environmentAudio->DataProvider)
        environmentAudio->SetEnabled(enable);
}

} // namespace Orvo::VKZ
