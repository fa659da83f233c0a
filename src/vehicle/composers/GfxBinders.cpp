/*
 * Registers the binders' fields under the names that the model data uses, so renaming a member
 * here also means changing that data.
 */
#include "vehicle/composers/GfxBinders.h"

namespace Orvo::Velmora {

REFLECT(GfxVehicleBinder, Component) {
    FIELD(Root);
}

} // namespace Orvo::Velmora

namespace Orvo::VKZ {

// Root is registered with the base class and is not listed again here.
REFLECT(GfxBikeBinder, GfxVehicleBinder) {
    FIELD(CameraDummy);
    FIELD(ChassisTransform);
    FIELD(FenderTransform);
    FIELD(HandlebarTransform);
    FIELD(PilotSeatTransform);
    FIELD(ChainTransform);
    FIELD(FrontWheelTransform);
    FIELD(FrontDiscTransform);
    FIELD(FrontSuspensionTransform);
    FIELD(RearWheelTransform);
    FIELD(RearDiscTransform);
    FIELD(RearSuspensionTransform);
    FIELD(FrontWheelRenderer);
    FIELD(RearWheelRenderer);
    FIELD(SkinnableRenderers);
    FIELD(LeftFootIKTarget);
    FIELD(RightFootIKTarget);
    FIELD(LeftHandIKTarget);
    FIELD(RightHandIKTarget);
}

// Derives from Component, not GfxVehicleBinder, so it cannot be passed to a composer.
REFLECT(GfxRiderBinder, Component) {
    FIELD(SkinnableRenderers);
}

} // namespace Orvo::VKZ
