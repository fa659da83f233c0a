// The composers that finish a vehicle's sound once the race has made its audio object: one binds that object, the
// other gives the player's vehicle the ears.
#pragma once

#include "vehicle/composers/AdditionalPrefabComposer.h"

namespace Orvo::VKZ {

class SetupVehicleAudioPrefabComposer final : public AdditionalPrefabComposer {
public:
    /// Needs a VehicleAudio below the vehicle. The engine's off-load set is always switched off. Ends a frame later.
    Step<> Compose(Ref<Vehicle> vehicle, Ref<GfxVehicleBinder> gfxBinder) override;

    bool EnableEnvironmentEffects = false;
    bool EnableEngineOffSamples = false; ///< Not read: the composition always switches the off-load set off.
};

} // namespace Orvo::VKZ

namespace Orvo::Velmora {

class AudioListenerComposer final : public AdditionalPrefabComposer {
public:
    /// Ends a frame later.
    Step<> Compose(Ref<Vehicle> vehicle, Ref<GfxVehicleBinder> gfxBinder) override;
};

} // namespace Orvo::Velmora
