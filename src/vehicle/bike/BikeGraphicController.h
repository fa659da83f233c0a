// Poses a bike's visible model from its physics objects, once a frame. Each part moves only if it is bound.
#pragma once

#include "core/Namespaces.h"
#include "platform/scene/Component.h"

namespace Brightwhirl::Ibisco {

class BikeController;

class BikeGraphicController final : public Component {
public:
    void OnFrame() override;

    Ref<BikeController> bikeController;
    Ref<Transform> GraphicChassis;
    Ref<Transform> PhysicChassis;
    Ref<Transform> GraphicChain;

    Ref<Transform> FrontGraphicWheel;
    Ref<Transform> FrontGraphicDisc;
    Ref<Transform> FrontGraphicSuspension;
    Ref<Transform> FrontGraphicFender;
    Ref<Transform> FrontGraphicHandlebars;
    Ref<Transform> FrontPhysicWheel;
    Ref<Transform> FrontPhysicNonRotatingWheel;
    float CasterAngle = 0.0f; ///< Degrees by which the fender is turned nose up.

    Ref<Transform> RearGraphicWheel;
    Ref<Transform> RearGraphicDisc;
    Ref<Transform> RearGraphicSuspension;
    Ref<Transform> RearPhysicWheel;
    Ref<Transform> RearPhysicNonRotatingWheel;

    /// Degrees nose up. The simulated body hardly pitches, so the squat and dive that a rider expects are added here.
    float pitchCorrection = 0.0f;

private:
    void UpdateChassis();
    void UpdateFrontWheel();
    void UpdateRearWheel();
    void UpdateChain();
};

} // namespace Brightwhirl::Ibisco
