// The race game mode for motorbikes, and the base of every mode. It brings in the track's checkpoints and penalty
// volumes, and builds each competitor's bike and rider from the templates that the database names. A bike leaves the
// spawn standing on the track, held in neutral.
#pragma once

#include "db/BikeStatusData.h"
#include "platform/math/Bounds.h"
#include "race/session/cast/RaceGameMode.h"
#include "race/session/cast/SkinDresser.h"

namespace Platform {
class RigidBody;
}

namespace Orvo::Velmora {
class AdditionalPrefabComposer;
}

namespace Orvo::VKZ {

class BikeGhostMode;
class GfxBikeBinder;
class GfxRiderBinder;
class Rider;
class VKZBike;
class VKZDBBike;
class VKZDBDriver;

class BikeRaceGameMode : public RaceGameMode {
public:
    struct VehicleReferences {
        Ref<SceneObject> RootPhysics; ///< The bike's root, and the parent of the next three.
        Ref<SceneObject> RootGfx;
        Ref<SceneObject> RootAI;
        Ref<SceneObject> RootAudio;
        Ref<VKZBike> Bike;
        Ref<RigidBody> Rigidbody;
        Ref<GfxBikeBinder> GfxBinder;
        Ref<BikeDresser> BikeCustomizator;
        Ref<BikeGhostMode> GhostMode;
    };

    struct DriverReferences {
        Ref<SceneObject> RootGfxThirdPerson;
        Ref<Rider> Driver;
        Ref<GfxRiderBinder> ThirdPersonGfxBinder;
        Ref<RiderDresser> ThirdPersonSkinCustomizator;
    };

    static void GetCompetitorsAssetsHelper(const Asset<DBWeather>& weather, const Asset<DBTrack>& track,
                                           const RaceEventCompetitors& competitors, SpawnCompetitorAssets& inoutAssets);
    static void GetCompetitorAssetsHelper(const Asset<DBWeather>& weather, const Asset<DBTrack>& track,
                                          const VKZDBDriver& driver, bool isAI, SpawnCompetitorAssets& inoutAssets);
    /// Around the root's own colliders and the two wheels.
    static Bounds CalculatePhysicsBounds(const Template& physics);
    /// Lowers the position until the wheel nearer to the track touches it. The rotation is neither used nor changed.
    static void CalculateAdjustedBikeSpawnTransform(LayerMask trackLayers, const Template& physics, Vec3& position,
                                                    Quat& rotation);

    /// Hangs the bike's seat, foot pegs and grips, and its camera's dummy, on the model's.
    static void BindToModel(VKZBike& bike, const GfxBikeBinder& binder, Ref<Transform> model);

    static BikeStatusData SelectStats(const VKZDBDriver& driver, const VKZDBBike& bike, bool isAI);
    /// The profile's, with its wear, or the bike's default when the profile holds none.
    static BikeStatusData PlayersOwnStats(const VKZDBBike& bike);

    LayerMask TrackRaycastLayer; ///< What a bike is stood on.
    Ref<SceneObject> Checkpoints;
    Ref<SceneObject> Penalties;

protected:
    Step<> InitCustom() override;
    void SendPlayersInitialized() override;
    Step<SpawnedCompetitorData> SpawnCompetitor(std::shared_ptr<RaceEvent> raceEvent,
                                                std::shared_ptr<RaceEventCompetitor> competitor, Vec3 position,
                                                Quat rotation) override;
    void GetCompetitorsAssets(const RaceEventCompetitors& competitors, SpawnCompetitorAssets& inoutAssets) override;
    void OnCompetitorSpawned(const RaceEventCompetitor& competitor, SceneObject& vehicle,
                             RacePlayerController& playerController) override;

    virtual Step<VehicleReferences> InstantiateVehicle(Vec3 position, Quat rotation, AssetReference gfxAssetRef,
                                                       AssetReference physAssetRef, AssetReference aiAssetRef,
                                                       AssetReference audioAssetRef,
                                                       std::vector<Ref<AdditionalPrefabComposer>> additionalComposers,
                                                       bool isAi);
    virtual Step<DriverReferences> InstantiateDriver(AssetReference driverAssetRef,
                                                     AssetReference gfxThirdPersonAssetRef);

private:
    Step<> SpawnCheckpointsAndPenalties();
    Step<VehicleReferences> SpawnBike(std::shared_ptr<RaceEvent> raceEvent,
                                      std::shared_ptr<RaceEventCompetitor> competitor, Vec3 position, Quat rotation);
    Step<DriverReferences> SpawnRider(std::shared_ptr<RaceEventCompetitor> competitor);
};

} // namespace Orvo::VKZ
