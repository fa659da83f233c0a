// What a bike's wheels and body add to its engine: a rolling loop for each ground surface, louder with speed, a knock
// for each impact, and a backfire at every gear change.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/math/Random.h"
#include "platform/physics/PhysicMaterial.h"
#include "vehicle/audio/AudioSourcePool.h"
#include "vehicle/telemetry/VKZBikeVehicleDataProvider.h"

namespace Orvo::VKZ {

class EnvironmentAudio final : public Component {
public:
    struct AudioClipPhysicMaterials {
        Asset<PhysicMaterial> Surface; ///< None stands for ground without a material.
        Asset<AudioClip> Clip;
    };

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    Ref<VKZBikeVehicleDataProvider> DataProvider;
    Ref<AudioSourcePool> Pool;
    Vec2 pitchRange{0.9f, 1.1f}; ///< Of one-shots, drawn at random.
    std::vector<AudioClipPhysicMaterials> rollClips;
    Vec2 rollSpeedRange;                            ///< km/h: silent at x, loudest at y.
    std::vector<AudioClipPhysicMaterials> hitClips; ///< The first row of the surface that was hit serves.
    Vec2 hitVelocityRange;                          ///< km/h, of the impact.
    Asset<AudioClip> skidClip;                      ///< For a skid sound; nothing plays it yet.
    Asset<AudioClip> backfireClip;

private:
    static constexpr float BackfireVolumeScale = 0.75f;

    void OnImpact(VehicleDataProvider& vehicle, Vec3 position, Vec3 velocity, const VehicleCollisionState& state);
    void OnGearChange(VehicleDataProvider& vehicle, bool up, int gear);
    void PlayOnce(const Asset<AudioClip>& clip, float volume, float volumeScale = 1.0f);

    PooledLoops<Asset<AudioClip>> rollSources;
    std::array<WheelState, 2> wheelStates; ///< Front, rear.
    RandomGenerator random;                ///< Its own, so that sounds leave the race's draws alone.
};

} // namespace Orvo::VKZ
