/*
 * Both composers work on the vehicle they are given and then wait one frame: one binds and
 * configures the audio object found among its children, the other adds an AudioListener to the
 * vehicle's own object.
 */
#include "vehicle/audio/VehicleAudioComposers.h"

#include "vehicle/Vehicle.h"
#include "vehicle/audio/VehicleAudio.h"

namespace Orvo::VKZ {

REFLECT(SetupVehicleAudioPrefabComposer, AdditionalPrefabComposer) {
    FIELD(EnableEnvironmentEffects);
    FIELD(EnableEngineOffSamples);
}

Step<> SetupVehicleAudioPrefabComposer::Compose(Ref<Vehicle> vehicle, Ref<GfxVehicleBinder> /*gfxBinder*/) {
    VehicleAudio& audio = *vehicle->GetComponentInChildren<VehicleAudio>();
    audio.BindToVehicle(*vehicle);
    // Has to follow the binding, since it does nothing without a provider; it overrides the flag
    // that the binding applied.
    audio.EnableEnvironmentAudio(EnableEnvironmentEffects);
    audio.EnableEngineOffSamples(false);
    co_await NextFrame();
}

} // namespace Orvo::VKZ

namespace Orvo::Velmora {

REFLECT(AudioListenerComposer, AdditionalPrefabComposer) {}

Step<> AudioListenerComposer::Compose(Ref<Vehicle> vehicle, Ref<GfxVehicleBinder> /*gfxBinder*/) {
    vehicle->Owner().AddComponent<AudioListener>();
    co_await NextFrame();
}

} // namespace Orvo::Velmora
