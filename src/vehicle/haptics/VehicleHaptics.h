// Turns one bike's telemetry into vibration: a knock for an impact, a tick for a gear change, a rumble on chosen
// surfaces, and a buzz while the tyres slide on hard ground. The haptics object that carries it is a child of the
// player's bike; it sends nothing while haptics are paused.
#pragma once

#include "core/events/GameEvent.h"
#include "platform/physics/PhysicMaterial.h"
#include "vehicle/IVehicleBindable.h"
#include "vehicle/telemetry/VehicleDataProvider.h"

namespace Orvo::Velmora::Haptics {

class VehicleHaptics final : public Component, public IVehicleBindable {
public:
    struct SurfaceHaptic {
        Asset<PhysicMaterial> surface;
        Vec2 speedRange; ///< km/h.
        Vec2 intensityRange;
        Vec2 frequencyRange;
    };

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLateFrame() override;

    void BindToVehicle(Vehicle& bound) override;
    void UnbindFromVehicle() override { vehicle = nullptr; }

    Ref<VehicleDataProvider> vehicle;
    Asset<GameEvent> hapticsEnterPauseEvent;
    Asset<GameEvent> hapticsExitPauseEvent;
    std::vector<int> wheelIndexes; ///< The vehicle's wheel indexes, one for each of its wheels.
    std::vector<SurfaceHaptic> surfaceHaptics;
    Vec2 impactSpeedRange; ///< m/s.
    Vec2 impactIntensityRange;
    Vec2 impactFrequencyRange;
    Vec2 impactDurationRange; ///< Seconds.
    Vec2 skidSlipRange;       ///< Of the combined slip times the normalised load.
    Vec2 skidIntensityRange;
    Vec2 skidFrequencyRange;
    float gearChangeIntensity = 0.0f;
    float gearChangeFrequency = 0.0f;
    float gearChangeDuration = 0.0f;

private:
    void OnEnterPause() { SetEnabled(false); }
    void OnExitPause() { SetEnabled(true); }
    void OnImpact(VehicleDataProvider& source, Vec3 position, Vec3 velocity, const VehicleCollisionState& state);
    void OnGearChange(VehicleDataProvider& source, bool up, int gear);

    WheelState ws;
    float currentSkidRatio = 0.0f;
    int WheelCount = 0;
};

} // namespace Orvo::Velmora::Haptics
