/*
 * Stages a field of bikes with riders on a starting grid, as the scene for a benchmark. Init sets
 * the weather, loads the templates, spawns the competitors and then releases the templates; Uninit
 * destroys the field and ends the subscription. A low-memory warning only sets a flag, which the
 * loading and spawning steps test after their waits. If they find it set they stop early, and Init
 * reports false through its result.
 */
#include "visuals/quality/VKZBenchmarkController.h"

#include "db/BikeRecords.h"
#include "db/VKZTrackRecords.h"
#include "db/WeatherRecords.h"
#include "platform/math/Bounds.h"
#include "platform/scene/Runtime.h"
#include "race/session/cast/BikeRaceGameMode.h"
#include "race/session/start/StartingGrid.h"
#include "vehicle/VKZBike.h"
#include "vehicle/composers/GfxBinders.h"
#include "vehicle/rider/Rider.h"
#include "visuals/customizators/Customizator.h"
#include "visuals/weather/WeatherSystem.h"

namespace Orvo::VKZ {

REFLECT(VKZBenchmarkData, BenchmarkData) {
    FIELD(Driver);
    FIELD(Weather);
    FIELD(Track);
    FIELD(TimeOfDay);
    FIELD(StartingGridId);
    FIELD(TrackRaycastLayer);
    FIELD(NumDrivers);
}

REFLECT(VKZBenchmarkController, BenchmarkController) {}

namespace {

/// Metres above its slot from which a bike is lowered onto the track.
constexpr float SpawnClearance = 0.1f;

// Waits for an instance and turns an empty one into an exception that carries the template's key.
// Callers can therefore use what they get without testing it.
Step<Ref<SceneObject>> Made(InstanceHandle instantiation, AssetReference reference) {
    const Ref<SceneObject> instance = co_await instantiation;
    if (!instance)
        throw std::runtime_error(fmt::format("the template {} did not load", reference.RuntimeKey()));
    co_return instance;
}

} // namespace

Step<> VKZBenchmarkController::Init(Asset<Velmora::BenchmarkData> inData, std::shared_ptr<InitResult> outResult) {
    // The base goes first, because the data is read through Data() on the next line.
    co_await BenchmarkController::Init(std::move(inData), outResult);
    const VKZBenchmarkData& data = *Data(); // an empty handle throws
    // The exchange keeps a repeated Init from adding the handler twice. Uninit and OnDestroy test
    // the same flag, so whichever comes first removes the handler and the other does nothing.
    if (!std::exchange(m_listening, true))
        Runtime::Current().OnLowMemory.Add(this, &VKZBenchmarkController::OnApplicationLowMemory);

    if (const Ref<WeatherSystem> weather = WeatherSystem::Instance()) {
        // The flag is shared with the callback, which may run after this step has ended; a plain
        // local variable would be gone by then.
        auto dressed = std::make_shared<bool>(false);
        weather->PlayerInit(data.Weather, data.TimeOfDay, [dressed] { *dressed = true; });
        while (!*dressed)
            co_await NextFrame();
    }

    Assets = {};
    BikeRaceGameMode::GetCompetitorAssetsHelper(data.Weather, data.Track, *data.Driver, false, Assets);
    const auto loaded = std::make_shared<LoadAssetsResult>();
    co_await LoadAssets(loaded);
    if (ReceivedLowMemory) {
        outResult->Value = false; // what loaded stays until Uninit
        co_return;
    }
    // A warning during the spawning stops it early, and a level is not judged on a part of the field.
    const auto spawned = std::make_shared<SpawnCompetitorsResult>();
    co_await SpawnCompetitors(spawned);
    // The references are released even if spawning stopped early. The bikes and riders made so far
    // stay in their lists until DestroyCompetitors.
    co_await UnloadAssets(std::make_shared<UnloadAssetsResult>());
    outResult->Value = spawned->Value;
}

// The competitors go before their templates are released. After a full Init the templates were
// already released once; UnloadAssets tests each handle, so it can be called again here.
Step<> VKZBenchmarkController::Uninit() {
    DestroyCompetitors();
    co_await UnloadAssets(std::make_shared<UnloadAssetsResult>());
    if (std::exchange(m_listening, false))
        Runtime::Current().OnLowMemory.Remove(this, &VKZBenchmarkController::OnApplicationLowMemory);
    co_await BenchmarkController::Uninit();
}

void VKZBenchmarkController::OnDestroy() {
    // Covers a controller destroyed without Uninit. At the end of the run the runtime may already
    // be gone, hence the second test.
    if (std::exchange(m_listening, false) && Runtime::Exists())
        Runtime::Current().OnLowMemory.Remove(this, &VKZBenchmarkController::OnApplicationLowMemory);
    BenchmarkController::OnDestroy();
}

Step<> VKZBenchmarkController::LoadAssets(std::shared_ptr<LoadAssetsResult> result) {
    result->Value = true;
    for (const AssetReference& reference : Assets.TemplateAssets) {
        if (!reference)
            continue; // a driver without some template, such as composers, has nothing to load for it
        // The templates are loaded one after another, so that a warning can stop the work between
        // two of them.
        co_await reference.LoadAsset<Template>();
        if (ReceivedLowMemory) {
            result->Value = false;
            co_return;
        }
    }
}

Step<> VKZBenchmarkController::UnloadAssets(std::shared_ptr<UnloadAssetsResult> result) {
    result->Value = true;
    for (const AssetReference& reference : Assets.TemplateAssets) {
        // After a load that stopped early, the later references have no valid handle and are
        // passed over. If loading ended after three of ten, three are released.
        if (reference && reference.Handle().IsValid())
            reference.ReleaseAsset();
    }
    co_return;
}

Step<> VKZBenchmarkController::SpawnCompetitors(std::shared_ptr<SpawnCompetitorsResult> result) {
    result->Value = true;
    Bikes.clear();
    Riders.clear();
    const VKZBenchmarkData& data = *Data();
    const Ref<StartingGrid> grid = RaceGameMode::FetchStartingGridHelper(data.StartingGridId);
    if (!grid)
        co_return;
    if (grid->Count() < data.NumDrivers)
        Log::Warning("The benchmark's grid {} has {} slots for {} bikes", data.StartingGridId.GetName(), grid->Count(),
                     data.NumDrivers);
    // The smaller number wins: 8 drivers on a grid of 6 slots give 6 bikes.
    for (int slot = 0; slot < std::min(data.NumDrivers, grid->Count()); ++slot) {
        const Transform& place = *(*grid)[slot];
        const auto bike = std::make_shared<SpawnBikeResult>();
        co_await SpawnBike(place.Position(), place.Rotation(), bike);
        // The bike is listed before the flag is tested, so that DestroyCompetitors finds it even
        // if the spawning stops here. The same holds for the rider below.
        Bikes.push_back(&bike->Bike->Owner());
        if (ReceivedLowMemory) {
            result->Value = false;
            co_return;
        }
        const auto rider = std::make_shared<SpawnRiderResult>();
        co_await SpawnRider(rider);
        Riders.push_back(&rider->Rider->Owner());
        if (ReceivedLowMemory) { // this last rider stays off the bike
            result->Value = false;
            co_return;
        }
        rider->Rider->BindToVehicle(bike->Bike);
    }
}

// Builds the physics object first and the visible model beneath it, then binds and dresses the
// model. The result is filled in last, so the caller gets a bike that is already dressed.
Step<> VKZBenchmarkController::SpawnBike(Vec3 position, Quat rotation, std::shared_ptr<SpawnBikeResult> result) {
    result->Value = true;
    const VKZDBDriver& driver = *Data()->Driver;
    const VKZDBBike& record = *driver.GetVehicle();
    const Asset<Template> physics = record.Prefab.GetAsset<Template>();

    // The template is measured, not an instance, so the height is known before anything stands in
    // the scene. A lowest point of -0.4 lifts the bike by 0.4 + 0.1 = 0.5 metres; one at or above
    // 0 lifts it by the clearance alone.
    const float bottom = BikeRaceGameMode::CalculatePhysicsBounds(*physics).Min().y;
    position.y += bottom < 0.0f ? std::abs(bottom) + SpawnClearance : SpawnClearance;
    BikeRaceGameMode::CalculateAdjustedBikeSpawnTransform(Data()->TrackRaycastLayer, *physics, position, rotation);

    const Ref<SceneObject> root = co_await Made(record.Prefab.Instantiate(position, rotation), record.Prefab);
    const Ref<SceneObject> model = co_await Made(record.GfxRacePrefab.Instantiate(root), record.GfxRacePrefab);
    const Ref<VKZBike> bike = root->GetComponent<VKZBike>();
    // Keeps the bike standing on its slot, as nobody drives it.
    bike->InputTranslator->SetForceNeutralAndHandbrake(true);
    const Ref<BikeCustomizator> customizator = model->GetComponent<BikeCustomizator>();
    const Ref<GfxBikeBinder> binder = model->GetComponentInChildren<GfxBikeBinder>();
    BikeRaceGameMode::BindToModel(*bike, *binder, &model->GetTransform());

    co_await customizator->Dress(driver.BikeLivery, binder->SkinnableRenderers, 1.0f);
    result->Bike = bike;
}

// The rider and the model are made at the origin, as separate objects. SpawnCompetitors then binds
// the rider to its bike, unless a warning came first.
Step<> VKZBenchmarkController::SpawnRider(std::shared_ptr<SpawnRiderResult> result) {
    result->Value = true;
    const VKZDBDriver& driver = *Data()->Driver;
    const VKZDBPilot& pilot = *driver.GetPilot();
    const Ref<SceneObject> root = co_await Made(pilot.DriverPrefab.Instantiate(Vec3(0.0f), Quat()), pilot.DriverPrefab);
    if (!pilot.GfxThirdPersonDriverPrefab) // such data cannot be staged: the skin needs the model's binder
        throw std::runtime_error(fmt::format("the rider {} has no third-person model", pilot.Id.GetName()));
    const Ref<SceneObject> model = co_await Made(pilot.GfxThirdPersonDriverPrefab.Instantiate(Vec3(0.0f), Quat()),
                                                 pilot.GfxThirdPersonDriverPrefab);
    // Listed before the remaining steps, so that DestroyCompetitors can reach the model even if
    // one of them fails.
    m_models.push_back(model);
    const Ref<Rider> rider = root->GetComponent<Rider>();
    const GfxRiderBinder& binder = *model->GetComponent<GfxRiderBinder>();
    rider->Init(model, binder.SkinnableRenderers);
    const Ref<RiderCustomizator> customizator = model->GetComponent<RiderCustomizator>();
    co_await customizator->Dress(driver.RiderSkin, binder.SkinnableRenderers, 1.0f);
    result->Rider = rider;
}

// Each handle is tested, because destroying one object may already have taken a later one with it.
// The lists are emptied at the end, so a second call finds nothing to do.
void VKZBenchmarkController::DestroyCompetitors() {
    for (const Ref<SceneObject>& bike : Bikes)
        if (bike)
            bike->Destroy();
    for (const Ref<SceneObject>& rider : Riders)
        if (rider)
            rider->Destroy();
    for (const Ref<SceneObject>& model : m_models) // an unbound rider's model hangs from nothing
        if (model)
            model->Destroy();
    Bikes.clear();
    Riders.clear();
    m_models.clear();
}

// Destroys nothing itself, since the warning may come while Init is waiting in the middle of a
// spawn. The running step sees the flag at its next test and stops there.
void VKZBenchmarkController::OnApplicationLowMemory() {
    ReceivedLowMemory = true;
}

} // namespace Orvo::VKZ
