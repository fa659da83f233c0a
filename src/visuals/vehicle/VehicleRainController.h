// The rain of a wet race around the player's bike: it rides ahead of the bike the faster it goes, along its heading,
// and blows the drops back at the bike's speed. The weather's set-up makes one and binds it to the player's vehicle.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/ParticleSystem.h"
#include "vehicle/IVehicleBindable.h"

namespace Orvo::Velmora {

class VehicleRainController : public Component, public IVehicleBindable {
public:
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;

    void BindToVehicle(Velmora::Vehicle& vehicle) override;
    void UnbindFromVehicle() override { Vehicle = nullptr; }

    float GetSpeedFraction() const { return SpeedFraction; }

    Ref<ParticleSystem> RainParticle;
    Vec3 VelocityMax;              ///< The drops' velocity at full speed, m/s.
    float ForwardMaxOffset = 0.0f; ///< Metres ahead of the vehicle at full speed.
    float SpeedMax = 0.0f;         ///< What counts as full speed, m/s.
    Ref<Velmora::Vehicle> Vehicle;

private:
    void Place();

    float LastSpeed = 0.0f;
    float SpeedFraction = 0.0f;
    ParticleSystem::VelocityOverLifetimeModule* VelocityModule = nullptr; ///< Of RainParticle, while it lives.
};

} // namespace Orvo::Velmora
