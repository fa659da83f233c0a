/*
 * Feeds the HapticsSystem in two ways. Impacts and gear changes arrive as vehicle events and
 * become timed requests, which outlive the frame. Surface rumble and skidding are read from the
 * wheels in OnLateFrame and sent anew each frame as untimed requests. The pause events enable and
 * disable the component, which in turn adds and removes the vehicle subscriptions.
 */
#include "vehicle/haptics/VehicleHaptics.h"

#include "vehicle/Vehicle.h"
#include "vehicle/haptics/HapticsSystem.h"

namespace Orvo::Velmora::Haptics {

REFLECT(VehicleHaptics::SurfaceHaptic) {
    FIELD(surface);
    FIELD(speedRange);
    FIELD(intensityRange);
    FIELD(frequencyRange);
}

REFLECT(VehicleHaptics, Component) {
    FIELD(vehicle);
    FIELD(hapticsEnterPauseEvent);
    FIELD(hapticsExitPauseEvent);
    FIELD(wheelIndexes);
    FIELD(surfaceHaptics);
    FIELD(impactSpeedRange);
    FIELD(impactIntensityRange);
    FIELD(impactFrequencyRange);
    FIELD(impactDurationRange);
    FIELD(skidSlipRange);
    FIELD(skidIntensityRange);
    FIELD(skidFrequencyRange);
    FIELD(gearChangeIntensity);
    FIELD(gearChangeFrequency);
    FIELD(gearChangeDuration);
}

namespace {

float Lerp(Vec2 range, float t) {
    return Math::Lerp(range.x, range.y, t);
}

float InverseLerp(Vec2 range, float value) {
    return Math::InverseLerp(range.x, range.y, value);
}

} // namespace

void VehicleHaptics::OnWake() {
    // Registered from waking to destruction, not with enabling: a pause disables the component,
    // and it must still hear the event that ends the pause.
    GameEvent::Register(hapticsEnterPauseEvent, this, &VehicleHaptics::OnEnterPause);
    GameEvent::Register(hapticsExitPauseEvent, this, &VehicleHaptics::OnExitPause);
}

void VehicleHaptics::OnDestroy() {
    GameEvent::Unregister(hapticsEnterPauseEvent, this, &VehicleHaptics::OnEnterPause);
    GameEvent::Unregister(hapticsExitPauseEvent, this, &VehicleHaptics::OnExitPause);
}

void VehicleHaptics::OnEnable() {
    // A vehicle set by BindToVehicle takes precedence; the search through the parents serves an
    // object placed under a bike by hand.
    if (!vehicle)
        vehicle = GetComponentInParent<VehicleDataProvider>();
    // Read once per enabling; OnLateFrame relies on it as its loop bound.
    WheelCount = vehicle->GetWheelsCount();
    vehicle->ImpactEvent().Register(this, &VehicleHaptics::OnImpact);
    vehicle->GearChangeEvent().Register(this, &VehicleHaptics::OnGearChange);
}

void VehicleHaptics::OnDisable() {
    if (!vehicle)
        return;
    vehicle->ImpactEvent().UnRegister(this, &VehicleHaptics::OnImpact);
    vehicle->GearChangeEvent().UnRegister(this, &VehicleHaptics::OnGearChange);
}

void VehicleHaptics::BindToVehicle(Vehicle& bound) {
    // Stores the provider without subscribing to it, so call this while the component is disabled;
    // OnEnable then does the rest.
    vehicle = bound.GetComponent<VehicleDataProvider>();
}

void VehicleHaptics::OnImpact(VehicleDataProvider& /*source*/, Vec3 /*position*/, Vec3 velocity,
                              const VehicleCollisionState& /*state*/) {
    // One factor drives all three values. With a speed range of 2 to 10, a hit at 6 m/s gives 0.5,
    // the middle of each output range.
    const float t = InverseLerp(impactSpeedRange, Math::Length(velocity));
    HapticsSystem::Instance()->Vibration(Lerp(impactDurationRange, t), Lerp(impactIntensityRange, t),
                                         Lerp(impactFrequencyRange, t));
}

void VehicleHaptics::OnGearChange(VehicleDataProvider& /*source*/, bool /*up*/, int /*gear*/) {
    HapticsSystem::Instance()->Vibration(gearChangeDuration, gearChangeIntensity, gearChangeFrequency);
}

void VehicleHaptics::OnLateFrame() {
    HapticsSystem& haptics = *HapticsSystem::Instance();
    currentSkidRatio = 0.0f;
    const float speed = vehicle->GetSpeed();
    for (int i = 0; i < WheelCount; ++i) {
        // The at() throws if wheelIndexes has fewer entries than the vehicle has wheels. Wheels in
        // the air add neither skid nor rumble.
        if (!vehicle->GetWheelState(wheelIndexes.at(static_cast<size_t>(i)), ws) || !ws.isGrounded)
            continue;
        if (ws.collision.isOnHardSurface)
            currentSkidRatio += InverseLerp(skidSlipRange, ws.combinedSlip * ws.normalizedLoad);
        // Later wheels and later rows win.
        for (const SurfaceHaptic& row : surfaceHaptics) {
            if (row.surface != ws.collision.groundMaterial)
                continue;
            // The factor 3.6 turns m/s into the km/h of speedRange: 10 m/s is 36, halfway through
            // a range of 0 to 72.
            const float t = InverseLerp(row.speedRange, speed * 3.6f);
            haptics.Vibration(Lerp(row.intensityRange, t), Lerp(row.frequencyRange, t));
        }
    }
    // Sent after the surface rows, so a skid replaces their rumble for this frame instead of
    // mixing with it.
    if (currentSkidRatio > 0.0f)
        haptics.Vibration(Lerp(skidIntensityRange, currentSkidRatio), Lerp(skidFrequencyRange, currentSkidRatio));
}

} // namespace Orvo::Velmora::Haptics
