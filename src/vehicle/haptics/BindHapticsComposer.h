// Gives the player's bike its haptics object, on a device that can vibrate.
#pragma once

#include "platform/assets/AssetReference.h"
#include "vehicle/composers/AdditionalPrefabComposer.h"

namespace Orvo::Velmora {

class BindHapticsComposer final : public AdditionalPrefabComposer {
public:
    /// Ends at once without haptics; otherwise when the object is made and bound.
    Step<> Compose(Ref<Vehicle> vehicle, Ref<GfxVehicleBinder> gfxBinder) override;

    AssetReference hapticsTemplate; ///< Its root holds a disabled VehicleHaptics.
};

} // namespace Orvo::Velmora
