/*
 * Copies the poses of the physics chassis and wheels onto the drawn parts of a bike, once for each
 * frame that is drawn. The chassis also gets a pitch of its own making, eased from frame to frame
 * through pitchCorrection. The wheels come before the chain, because the chain is aimed from the
 * place that the rear graphic wheel has just been given.
 */
#include "vehicle/bike/BikeGraphicController.h"

#include "platform/graphics/Graphics.h"
#include "vehicle/bike/BikeController.h"

namespace Brightwhirl::Ibisco {

REFLECT(BikeGraphicController, Component) {
    FIELD(bikeController);
    FIELD(GraphicChassis);
    FIELD(PhysicChassis);
    FIELD(GraphicChain);
    FIELD(FrontGraphicWheel);
    FIELD(FrontGraphicDisc);
    FIELD(FrontGraphicSuspension);
    FIELD(FrontGraphicFender);
    FIELD(FrontGraphicHandlebars);
    FIELD(FrontPhysicWheel);
    FIELD(FrontPhysicNonRotatingWheel);
    FIELD(CasterAngle);
    FIELD(RearGraphicWheel);
    FIELD(RearGraphicDisc);
    FIELD(RearGraphicSuspension);
    FIELD(RearPhysicWheel);
    FIELD(RearPhysicNonRotatingWheel);
}

namespace {

constexpr float MaxShownAcceleration = 8.0f;
constexpr float PitchPerAcceleration = 0.6f;
constexpr float DiveShare = 0.8f;
// The share of the gap to close is this times the frame's seconds: 0.05 of it in a frame of 1/60
// s.
constexpr float PitchRate = 3.0f; ///< Per second.

// The turn is multiplied on the right, so it acts about the source's own axes. The source is a
// reference, so the caller must know that it exists; the part may be unbound.
void Follow(const Ref<Transform>& part, const Transform& source, Quat turn = Math::Identity) {
    if (part)
        part->SetPose(source.Position(), source.Rotation() * turn);
}

} // namespace

void BikeGraphicController::OnFrame() {
    // The visible parts follow the physical ones only for a frame that is drawn: nothing of the race reads them.
    if (!Platform::Graphics::SomethingDraws())
        return;
    UpdateChassis();
    UpdateFrontWheel();
    UpdateRearWheel();
    UpdateChain();
}

void BikeGraphicController::UpdateChassis() {
    if (!GraphicChassis)
        return;

    // Speeding up lifts the nose by at most 8 * 0.6 = 4.8 degrees, and braking lowers it by at
    // most 8 * 0.6 * 0.8 = 3.84.
    const float acceleration =
        Math::Clamp(bikeController->getSmoothAcceleration(), -MaxShownAcceleration, MaxShownAcceleration);
    const float pitch = acceleration * PitchPerAcceleration * (acceleration < 0.0f ? DiveShare : 1.0f);
    // A stoppie pitches the physics body itself, so the added dive fades out as the stoppie grows.
    const float target = Math::Lerp(pitch, 0.0f, bikeController->StoppiePercentage());
    pitchCorrection = Math::Lerp(pitchCorrection, target, PitchRate * Time::Delta());
    Follow(GraphicChassis, *PhysicChassis, Math::AngleAxis(pitchCorrection, Math::Left));
}

void BikeGraphicController::UpdateFrontWheel() {
    if (!FrontPhysicWheel || !FrontPhysicNonRotatingWheel)
        return;
    Follow(FrontGraphicWheel, *FrontPhysicWheel);
    Follow(FrontGraphicSuspension, *FrontPhysicNonRotatingWheel);
    // A negative angle about the right axis is nose up, like the positive one about the left axis
    // for the chassis.
    Follow(FrontGraphicFender, *FrontPhysicNonRotatingWheel, Math::AngleAxis(-CasterAngle, Math::Right));
    Follow(FrontGraphicHandlebars, *FrontPhysicNonRotatingWheel);
}

void BikeGraphicController::UpdateRearWheel() {
    if (!RearPhysicWheel || !RearPhysicNonRotatingWheel)
        return;
    Follow(RearGraphicWheel, *RearPhysicWheel);
    Follow(RearGraphicSuspension, *RearPhysicNonRotatingWheel);
}

void BikeGraphicController::UpdateChain() {
    if (!GraphicChain || !RearGraphicWheel)
        return;
    // Both positions are local, so they compare only under a common parent. Dropping x leaves the
    // chain to pitch, without swinging sideways.
    const Vec3 toSprocket = GraphicChain->LocalPosition() - RearGraphicWheel->LocalPosition();
    GraphicChain->SetLocalRotation(Math::LookRotation({0.0f, toSprocket.y, toSprocket.z}));
}

} // namespace Brightwhirl::Ibisco
