// The root of a vehicle's audio object, which the race makes a child of each bike. Binding points the engine and the
// environment sound at the vehicle's telemetry and switches them on; the template leaves both disabled until then.
#pragma once

#include "vehicle/IVehicleBindable.h"
#include "vehicle/audio/EngineAudio.h"
#include "vehicle/audio/EnvironmentAudio.h"

namespace Orvo::VKZ {

class VehicleAudio final : public Component, public IVehicleBindable {
public:
    void BindToVehicle(Vehicle& vehicle) override;
    void UnbindFromVehicle() override;

    /// Reads the configured flag. Writing switches the environment sound of a bound vehicle, and leaves the flag.
    bool EnableEnvironmentAudio() const { return enableEnvironmentAudio; }
    void EnableEnvironmentAudio(bool enable);
    /// The engine's off-load set.
    bool EnableEngineOffSamples() const { return engineAudio->UseOffSamples; }
    void EnableEngineOffSamples(bool enable) { engineAudio->UseOffSamples = enable; }

    Ref<EngineAudio> engineAudio;
    Ref<EnvironmentAudio> environmentAudio;
    bool enableEnvironmentAudio = false;
};

} // namespace Orvo::VKZ
