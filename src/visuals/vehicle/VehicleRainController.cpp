/*
 * Keeps the rain emitter level ahead of the bound vehicle and scales the drops' velocity with its
 * speed. OnFrame turns speed into SpeedFraction, which OnLateFrame then uses for the position.
 * Unbinding stops both, leaving the emitter where it was.
 */
#include "visuals/vehicle/VehicleRainController.h"

#include "vehicle/Vehicle.h"

namespace Orvo::Velmora {

REFLECT(VehicleRainController, Component) {
    FIELD(RainParticle);
    FIELD(VelocityMax);
    FIELD(ForwardMaxOffset);
    FIELD(SpeedMax);
    FIELD(Vehicle);
}

void VehicleRainController::BindToVehicle(Velmora::Vehicle& vehicle) {
    Vehicle = vehicle;
    Place();
}

void VehicleRainController::OnStart() {
    if (RainParticle) {
        VelocityModule = &RainParticle->VelocityOverLifetime;
        VelocityModule->Enabled = true;
    }
}

void VehicleRainController::OnFrame() {
    if (!Vehicle)
        return;
    const Ref<VehicleDataProvider> data = Vehicle->GetVehicleDataProvider();
    LastSpeed = data ? data->GetSpeed() : 0.0f;
    // With SpeedMax 40, a speed of 10 gives 0.25: a quarter of VelocityMax and of
    // ForwardMaxOffset. Reversing counts as 0, and so does a SpeedMax of 0, which would otherwise
    // divide by zero.
    SpeedFraction = SpeedMax > 0.0f ? std::clamp(LastSpeed, 0.0f, SpeedMax) / SpeedMax : 0.0f;
    if (VelocityModule && RainParticle)
        VelocityModule->Velocity = VelocityMax * SpeedFraction;
}

void VehicleRainController::OnLateFrame() {
    if (Vehicle)
        Place();
}

void VehicleRainController::Place() {
    const Transform& vehicle = Vehicle->GetTransform();
    const Vec3 flat = Math::ProjectOnPlane(vehicle.Forward(), Math::Up);
    // A vehicle pointing straight up has no heading left once flattened, so world forward stands
    // in.
    const Vec3 forward = Math::Length(flat) > 0.0f ? Math::Normalized(flat) : Math::Forward;
    const float yaw = Math::SignedAngle(Math::Forward, forward, Math::Up);
    GetTransform().SetPosition(vehicle.Position() + forward * (SpeedFraction * ForwardMaxOffset));
    GetTransform().SetRotation(Math::AngleAxis(yaw, Math::Up));
}

} // namespace Orvo::Velmora
