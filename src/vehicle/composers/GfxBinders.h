// Binders name the parts of a model, so that the physics, the rider and the liveries need not know its hierarchy.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/Renderer.h"

namespace Orvo::Velmora {

class GfxVehicleBinder : public Component {
public:
    Ref<SceneObject> Root;
};

} // namespace Orvo::Velmora

namespace Orvo::VKZ {

/// A model may leave out any part.
class GfxBikeBinder final : public GfxVehicleBinder {
public:
    Ref<Transform> CameraDummy;
    Ref<Transform> ChassisTransform;
    Ref<Transform> FenderTransform;
    Ref<Transform> HandlebarTransform;
    Ref<Transform> PilotSeatTransform;
    Ref<Transform> ChainTransform;
    Ref<Transform> FrontWheelTransform;
    Ref<Transform> FrontDiscTransform;
    Ref<Transform> FrontSuspensionTransform;
    Ref<Transform> RearWheelTransform;
    Ref<Transform> RearDiscTransform;
    Ref<Transform> RearSuspensionTransform;

    Ref<Renderer> FrontWheelRenderer;
    Ref<Renderer> RearWheelRenderer;
    std::vector<Ref<Renderer>> SkinnableRenderers; ///< Those that take the livery.

    // The poses of the rider's ankles on the pegs and wrists at the grips.
    Ref<Transform> LeftFootIKTarget;
    Ref<Transform> RightFootIKTarget;
    Ref<Transform> LeftHandIKTarget;
    Ref<Transform> RightHandIKTarget;
};

class GfxRiderBinder final : public Component {
public:
    std::vector<Ref<Renderer>> SkinnableRenderers; ///< Those that take the rider's skin.
};

} // namespace Orvo::VKZ
