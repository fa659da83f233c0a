/*
 * Copies the transforms named by the model's binder into the bike's graphic controller, then waits
 * a frame.
 */
#include "vehicle/composers/GfxBikeBinderComposer.h"

#include "vehicle/Vehicle.h"
#include "vehicle/bike/BikeGraphicController.h"
#include "vehicle/composers/GfxBinders.h"

namespace Orvo::VKZ {

REFLECT(GfxBikeBinderComposer, AdditionalPrefabComposer) {}

Step<> GfxBikeBinderComposer::Compose(Ref<Vehicle> vehicle, Ref<GfxVehicleBinder> gfxBinder) {
    const GfxBikeBinder& model = *gfxBinder.As<GfxBikeBinder>();
    auto& rig = *vehicle->GetComponentInChildren<Brightwhirl::Ibisco::BikeGraphicController>();
    // Every assignment overwrites, so a part the model leaves out arrives as an empty reference,
    // and the controller has to cope with that.
    rig.GraphicChassis = model.ChassisTransform;
    rig.GraphicChain = model.ChainTransform;
    rig.FrontGraphicFender = model.FenderTransform;
    rig.FrontGraphicHandlebars = model.HandlebarTransform;
    rig.FrontGraphicWheel = model.FrontWheelTransform;
    rig.FrontGraphicDisc = model.FrontDiscTransform;
    rig.FrontGraphicSuspension = model.FrontSuspensionTransform;
    rig.RearGraphicWheel = model.RearWheelTransform;
    rig.RearGraphicDisc = model.RearDiscTransform;
    rig.RearGraphicSuspension = model.RearSuspensionTransform;
    // Composers run one after another, so the next one starts a frame after the rig has its parts.
    co_await NextFrame();
}

} // namespace Orvo::VKZ
