// Hands the moving parts of a bike's model to the controller that poses them from the physics.
#pragma once

#include "vehicle/composers/AdditionalPrefabComposer.h"

namespace Orvo::VKZ {

class GfxBikeBinderComposer final : public AdditionalPrefabComposer {
public:
    /// Needs a GfxBikeBinder, and a BikeGraphicController on or below the vehicle. Ends a frame later.
    Step<> Compose(Ref<Vehicle> vehicle, Ref<GfxVehicleBinder> gfxBinder) override;
};

} // namespace Orvo::VKZ
