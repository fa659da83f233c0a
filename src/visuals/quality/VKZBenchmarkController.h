// The game's benchmark stage: a race start. For each measured level it dresses the scene in the data's weather and time
// of day, loads one driver's bike and rider, and stands that bike, rider and livery on every slot of a starting grid
// up to NumDrivers, so that each camera point sees a full field; Uninit takes them all away again. A warning that
// memory runs low while the content loads fails the level; one during the spawning only stops it early.
#pragma once

#include "db/RiderRecords.h"
#include "race/session/cast/RaceGameMode.h"
#include "visuals/quality/BenchmarkController.h"

namespace Orvo::VKZ {

class Rider;
class VKZBike;
class VKZDBTimeOfDay;
class VKZDBTrack;
class VKZDBWeather;

class VKZBenchmarkData final : public BenchmarkData {
public:
    Asset<VKZDBDriver> Driver; ///< Every slot rides this driver's bike, rider, livery and skin.
    Asset<VKZDBWeather> Weather;
    Asset<VKZDBTrack> Track;
    Asset<VKZDBTimeOfDay> TimeOfDay;
    ObjectId StartingGridId; ///< Of a grid of the benchmark scene, with NumDrivers slots at least.
    LayerMask TrackRaycastLayer;
    int NumDrivers = 20;
};

class VKZBenchmarkController final : public BenchmarkController {
public:
    struct LoadAssetsResult {
        bool Value = false;
    };
    struct UnloadAssetsResult {
        bool Value = false;
    };
    struct SpawnCompetitorsResult {
        bool Value = false;
    };
    struct SpawnBikeResult {
        bool Value = false;
        Ref<VKZBike> Bike;
    };
    struct SpawnRiderResult {
        bool Value = false;
        Ref<VKZ::Rider> Rider;
    };

    Step<> Init(Asset<Velmora::BenchmarkData> inData, std::shared_ptr<InitResult> outResult) override;
    Step<> Uninit() override;

    Step<> LoadAssets(std::shared_ptr<LoadAssetsResult> result);
    Step<> UnloadAssets(std::shared_ptr<UnloadAssetsResult> result);
    Step<> SpawnCompetitors(std::shared_ptr<SpawnCompetitorsResult> result);
    Step<> SpawnBike(Vec3 position, Quat rotation, std::shared_ptr<SpawnBikeResult> result);
    Step<> SpawnRider(std::shared_ptr<SpawnRiderResult> result);
    void DestroyCompetitors();
    void OnApplicationLowMemory();

    /// None when the run's data is of another kind.
    Asset<VKZBenchmarkData> Data() const { return BenchmarkData.As<VKZBenchmarkData>(); }

    bool ReceivedLowMemory = false; ///< Never cleared: the controller lives for one level.
    RaceGameMode::SpawnCompetitorAssets Assets;
    std::vector<Ref<SceneObject>> Bikes; ///< In the order of their slots.
    std::vector<Ref<SceneObject>> Riders;

private:
    void OnDestroy() override;
    std::vector<Ref<SceneObject>> m_models; ///< The riders' third-person models.
    bool m_listening = false;
};

} // namespace Orvo::VKZ
