/*
 * Plays the sounds of wheels and body from pooled sources in two ways. OnFrame keeps loops going
 * for the surfaces under the two wheels, with their volume set by speed. Impacts and gear changes
 * arrive as events of the data provider, registered while the component is enabled, and go through
 * PlayOnce.
 */
#include "vehicle/audio/EnvironmentAudio.h"

#include "platform/audio/AudioOutput.h"

namespace Orvo::VKZ {

REFLECT(EnvironmentAudio::AudioClipPhysicMaterials) {
    FIELD(Surface);
    FIELD(Clip);
}

REFLECT(EnvironmentAudio, Component) {
    FIELD(DataProvider);
    FIELD(Pool);
    FIELD(pitchRange);
    FIELD(rollClips);
    FIELD(rollSpeedRange);
    FIELD(hitClips);
    FIELD(hitVelocityRange);
    FIELD(skidClip);
    FIELD(backfireClip);
}

void EnvironmentAudio::OnWake() {
    rollSources.Reserve(rollClips.size());
}

void EnvironmentAudio::OnEnable() {
    if (!DataProvider)
        return;
    DataProvider->ImpactEvent().Register(this, &EnvironmentAudio::OnImpact);
    DataProvider->GearChangeEvent().Register(this, &EnvironmentAudio::OnGearChange);
}

// Unregisters from the provider held now, so DataProvider must not be changed or cleared while the
// component is enabled.
void EnvironmentAudio::OnDisable() {
    if (!DataProvider)
        return;
    DataProvider->ImpactEvent().UnRegister(this, &EnvironmentAudio::OnImpact);
    DataProvider->GearChangeEvent().UnRegister(this, &EnvironmentAudio::OnGearChange);
}

void EnvironmentAudio::OnFrame() {
    if (!AudioOutput::SomethingIsHeard())
        return; // and the tyres roll on no source of the pool
    DataProvider->GetWheelState(static_cast<int>(BikeWheelsVehicleIndex::Front), wheelStates[0]);
    DataProvider->GetWheelState(static_cast<int>(BikeWheelsVehicleIndex::Rear), wheelStates[1]);
    const Asset<PhysicMaterial>& front = wheelStates[0].collision.groundMaterial;
    const Asset<PhysicMaterial>& rear = wheelStates[1].collision.groundMaterial;
    const float kmh = DataProvider->GetSpeed() * 3.6f;

    // A loop is keyed by its clip, so rows must not share one: a row whose surface is under
    // neither wheel would release the loop that another row has taken. The half under the root
    // lets the loops of two different surfaces add up to full power at top speed, each at about
    // 0.71.
    for (const AudioClipPhysicMaterials& roll : rollClips) {
        if (roll.Surface == front || roll.Surface == rear)
            rollSources.Take(roll.Clip, roll.Clip, *Pool).Volume =
                std::sqrt(0.5f * Math::InverseLerp(rollSpeedRange.x, rollSpeedRange.y, kmh));
        else
            rollSources.Release(roll.Clip);
    }
}

void EnvironmentAudio::OnImpact(VehicleDataProvider& /*vehicle*/, Vec3 /*position*/, Vec3 velocity,
                                const VehicleCollisionState& state) {
    const auto hit = std::ranges::find(hitClips, state.surfaceMaterial, &AudioClipPhysicMaterials::Surface);
    // A surface without a row makes no sound. An impact of 5 m/s is 18 km/h, which in a range of
    // 10 to 50 gives a volume of 0.2.
    if (hit != hitClips.end())
        PlayOnce(hit->Clip, Math::InverseLerp(hitVelocityRange.x, hitVelocityRange.y, Math::Length(velocity) * 3.6f));
}

void EnvironmentAudio::OnGearChange(VehicleDataProvider& /*vehicle*/, bool /*up*/, int /*gear*/) {
    PlayOnce(backfireClip, 1.0f, BackfireVolumeScale);
}

void EnvironmentAudio::PlayOnce(const Asset<AudioClip>& clip, float volume, float volumeScale) {
    AudioSource& source = *Pool->GetFreeSource();
    source.Volume = volume;
    source.Pitch = random.Range(pitchRange.x, pitchRange.y);
    source.PlayOneShot(clip, volumeScale);
}

} // namespace Orvo::VKZ
