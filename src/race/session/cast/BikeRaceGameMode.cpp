/*
 * Puts the competitors' bikes and riders into the race. GetCompetitorsAssets names the templates
 * to load; SpawnCompetitor then builds the bike, the rider and the ghost mode that needs both. The
 * spawn measures the physics template and reads the composer template directly, so these have to
 * be loaded beforehand. Physics is switched off once a competitor has spawned and comes on for all
 * players together in SendPlayersInitialized. The spawn steps are coroutines that wait for one
 * template after another.
 */
#include "race/session/cast/BikeRaceGameMode.h"

#include "core/playerdata/PlayerDataSystem.h"
#include "db/VKZGameDBSystem.h"
#include "platform/assets/AssetStore.h"
#include "platform/math/Format.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "race/session/cast/PlayersBike.h"
#include "race/session/cast/RacePlayerController.h"
#include "race/session/cast/RiderMind.h"
#include "race/session/cast/SkinDresser.h"
#include "race/session/cast/SpawnedVehiclePart.h"
#include "race/track/respawn/BikeGhostMode.h"
#include "vehicle/VKZBike.h"
#include "vehicle/bike/BikeController.h"
#include "vehicle/composers/AdditionalPrefabComposer.h"
#include "vehicle/composers/GfxBinders.h"
#include "vehicle/rider/Rider.h"

namespace Orvo::VKZ {
namespace {

using Brightwhirl::Ibisco::BikeController;
using Korrin::Rollvane::WheelController;

/// Metres above its slot from which a bike is lowered, so that the wheels' rays start clear of the track.
constexpr float SpawnClearance = 0.1f;

// The choice of a bike's templates in one place, shared by the list of assets to load and by the
// spawn, so that the two agree.
struct BikeTemplates {
    AssetReference Gfx;
    AssetReference Physics;
    AssetReference AI; ///< A human's bike has one too.
    AssetReference Audio;
    AssetReference ComposerData;
};

// Whether the competitor is an AI decides the physics and the composer data. The model and the
// sound are the same for both, and the AI template follows from the bike's AI spec, the weather
// and the track.
BikeTemplates TemplatesOf(const VKZDBBike& bike, const Asset<DBWeather>& weather, const Asset<DBTrack>& track,
                          bool isAI) {
    return {.Gfx = bike.GfxRacePrefab,
            .Physics = isAI ? bike.AIPrefab : bike.Prefab,
            .AI = GameDBSystem::Instance()->GetAIPrefabAssetByWeatherTrackAndSpecNoFallback(bike.AIVehicleSpec, weather,
                                                                                            track),
            .Audio = bike.AudioRacePrefab,
            .ComposerData = isAI ? bike.AiAdditionalComposerData : bike.HumanAdditionalComposerData};
}

const VKZDBDriver& DriverOf(const RaceEventCompetitor& competitor) {
    return *Require(competitor.Data).Driver.As<VKZDBDriver>();
}

/// The rivals are seen from some way off; the player's own bike and leathers close up.
float DetailOf(const RaceEventCompetitor& competitor) {
    return competitor.IsAI ? RivalDetail : 1.0f;
}

/// Front, then rear.
std::array<Ref<WheelController>, 2> WheelsOf(const BikeController& bike) {
    return {bike.FrontWheel->wheelCollider, bike.RearWheel->wheelCollider};
}

/// The spawner has loaded one of the references to each template, which need not be this one.
Asset<Template> LoadedTemplate(const AssetReference& reference) {
    return Assets().Load<Template>(reference.RuntimeKey());
}

// Waits for an instance and turns a missing one into an exception that names the template, so
// callers use the result without a check. The parameters are taken by value because the coroutine
// still needs them after its caller has returned.
Step<Ref<SceneObject>> Made(InstanceHandle instantiation, AssetReference reference) {
    const Ref<SceneObject> instance = co_await instantiation;
    if (!instance)
        throw std::runtime_error(Format("the template {0} did not load", reference.RuntimeKey()));
    co_return instance;
}

// Not a coroutine itself: the instantiation is requested as soon as this is called, and the
// returned step only waits for it.
Step<Ref<SceneObject>> Make(AssetReference reference, Ref<SceneObject> parent = nullptr) {
    return Made(reference.Instantiate(parent), reference);
}

// For objects placed by a pose instead of under a parent, such as a bike's root.
Step<Ref<SceneObject>> MakeAt(AssetReference reference, Vec3 position = {}, Quat rotation = {}) {
    return Made(reference.Instantiate(position, rotation), reference);
}

} // namespace

void BikeRaceGameMode::BindToModel(VKZBike& bike, const GfxBikeBinder& binder, Ref<Transform> model) {
    // The camera and the seat fall back to the model's own transform when the binder names none.
    // The hand and foot targets have no fallback and are passed on even when unset.
    bike.CameraDummy = binder.CameraDummy ? binder.CameraDummy : model;
    bike.DriverSeat = binder.PilotSeatTransform ? binder.PilotSeatTransform : model;
    bike.PedalsLeftFoot = binder.LeftFootIKTarget;
    bike.PedalsRightFoot = binder.RightFootIKTarget;
    bike.HandlebarLeftHand = binder.LeftHandIKTarget;
    bike.HandlebarRightHand = binder.RightHandIKTarget;
}

REFLECT(BikeRaceGameMode, RaceGameMode) {
    FIELD(TrackRaycastLayer);
}

Step<> BikeRaceGameMode::InitCustom() {
    // Comes before the base's part, so that Checkpoints and Penalties are already set when that
    // runs.
    co_await SpawnCheckpointsAndPenalties();
    co_await RaceGameMode::InitCustom();
}

Step<> BikeRaceGameMode::SpawnCheckpointsAndPenalties() {
    const Asset<VKZDBTrack> track = Race()->Track.As<VKZDBTrack>();
    // A track may name either, both or neither; the member keeps its value where there is nothing
    // to make.
    if (track->Checkpoints)
        Checkpoints = co_await Make(track->Checkpoints);
    if (track->Penalties)
        Penalties = co_await Make(track->Penalties);
}

void BikeRaceGameMode::SendPlayersInitialized() {
    // Undoes the switching off in OnCompetitorSpawned. It comes before the base's call, so the
    // bikes are already live when that runs.
    for (const Ref<PlayerController>& player : PlayerControllers)
        player.As<RacePlayerController>()->EnableVehiclePhys(true);
    RaceGameMode::SendPlayersInitialized();
}

void BikeRaceGameMode::GetCompetitorsAssets(const RaceEventCompetitors& competitors,
                                            SpawnCompetitorAssets& inoutAssets) {
    const std::shared_ptr<RaceEvent> race = Race();
    GetCompetitorsAssetsHelper(race->Weather, race->Track, competitors, inoutAssets);
}

// Takes the weather and the track as arguments instead of asking Race(), so it can be called
// without a game mode.
void BikeRaceGameMode::GetCompetitorsAssetsHelper(const Asset<DBWeather>& weather, const Asset<DBTrack>& track,
                                                  const RaceEventCompetitors& competitors,
                                                  SpawnCompetitorAssets& inoutAssets) {
    for (const auto& competitor : competitors)
        GetCompetitorAssetsHelper(weather, track, DriverOf(*competitor), competitor->IsAI, inoutAssets);
}

void BikeRaceGameMode::GetCompetitorAssetsHelper(const Asset<DBWeather>& weather, const Asset<DBTrack>& track,
                                                 const VKZDBDriver& driver, bool isAI,
                                                 SpawnCompetitorAssets& inoutAssets) {
    const BikeTemplates bike = TemplatesOf(*driver.GetVehicle(), weather, track, isAI);
    const VKZDBPilot& pilot = *driver.GetPilot();
    // Has to name each template that SpawnBike and SpawnRider use. One that is added to the spawn
    // belongs here too, above all if it is read through LoadedTemplate.
    for (const AssetReference& reference : {bike.Gfx, bike.Physics, bike.AI, bike.Audio, bike.ComposerData,
                                            pilot.DriverPrefab, pilot.GfxThirdPersonDriverPrefab})
        inoutAssets.TemplateAssets.insert(reference);
}

Step<RaceGameMode::SpawnedCompetitorData>
BikeRaceGameMode::SpawnCompetitor(std::shared_ptr<RaceEvent> raceEvent, std::shared_ptr<RaceEventCompetitor> competitor,
                                  Vec3 position, Quat rotation) {
    const VehicleReferences bike = co_await SpawnBike(raceEvent, competitor, position, rotation);
    const DriverReferences rider = co_await SpawnRider(competitor);
    const GfxBikeBinder& binder = *bike.GfxBinder;
    // Comes last because it takes renderers from both the bike's and the rider's model. Both have
    // been dressed by then.
    bike.GhostMode->Init(binder.FrontWheelRenderer, binder.RearWheelRenderer, binder.SkinnableRenderers,
                         rider.ThirdPersonGfxBinder->SkinnableRenderers);
    co_return {.Root = bike.RootPhysics, .Vehicle = bike.Bike, .Driver = rider.Driver};
}

void BikeRaceGameMode::OnCompetitorSpawned(const RaceEventCompetitor&, SceneObject& vehicle,
                                           RacePlayerController& playerController) {
    // Keeps the bike where the spawn has put it until SendPlayersInitialized turns the physics on
    // again.
    playerController.EnableVehiclePhys(false);
    const Ref<Vehicle> bike = playerController.GetRacePlayerState()->Vehicle.As<VKZBike>();
    // Tells the parts below the vehicle which bike they belong to. The player state must already
    // hold the vehicle at this point.
    vehicle.ForEachComponentInChildren<SpawnedVehiclePart>(
        false, [&](SpawnedVehiclePart& part) { part.OnCompetitorSpawned(bike); });
}

// The shared pointers are taken by value, so the coroutine's frame keeps the competitor alive
// across the waits while driver still refers to its data.
Step<BikeRaceGameMode::VehicleReferences> BikeRaceGameMode::SpawnBike(std::shared_ptr<RaceEvent> raceEvent,
                                                                      std::shared_ptr<RaceEventCompetitor> competitor,
                                                                      Vec3 position, Quat rotation) {
    const VKZDBDriver& driver = DriverOf(*competitor);
    const VKZDBBike& record = *driver.GetVehicle();
    const BikeTemplates templates = TemplatesOf(record, raceEvent->Weather, raceEvent->Track, competitor->IsAI);
    // The templates are measured instead of an instance, because the position has to be known
    // before the bike is made.
    const Asset<Template> physics = LoadedTemplate(templates.Physics);
    const Asset<Template> composerData = LoadedTemplate(templates.ComposerData);

    // Lifts the bike until its lowest point is SpawnClearance above the slot. A lowest point at
    // -0.35 raises it by 0.45; one above the root counts as 0 and raises it by 0.1. The next call
    // needs this lift: its rays go straight down from the wheels and would miss a track surface
    // that lies above their start. On a track level with the slot it then takes the 0.1 away
    // again.
    position.y += std::max(-CalculatePhysicsBounds(*physics).Min().y, 0.0f) + SpawnClearance;
    CalculateAdjustedBikeSpawnTransform(TrackRaycastLayer, *physics, position, rotation);

    // The composer template is not instantiated. Its components are taken from the template itself
    // and run on the new bike.
    const VehicleReferences vehicle =
        co_await InstantiateVehicle(position, rotation, templates.Gfx, templates.Physics, templates.AI, templates.Audio,
                                    composerData->GetComponents<AdditionalPrefabComposer>(), competitor->IsAI);
    vehicle.Bike->SetStats(SelectStats(driver, record, competitor->IsAI));
    // Set before the wait for the livery, so the hold is already in place while that is applied.
    vehicle.Bike->InputTranslator->SetForceNeutralAndHandbrake(true);

    co_await vehicle.BikeCustomizator->Dress(driver.BikeLivery, vehicle.GfxBinder->SkinnableRenderers,
                                             DetailOf(*competitor));
    co_return vehicle;
}

Step<BikeRaceGameMode::VehicleReferences> BikeRaceGameMode::InstantiateVehicle(
    Vec3 position, Quat rotation, AssetReference gfxAssetRef, AssetReference physAssetRef, AssetReference aiAssetRef,
    AssetReference audioAssetRef, std::vector<Ref<AdditionalPrefabComposer>> additionalComposers, bool /*isAi*/) {
    VehicleReferences vehicle;
    // The physics root comes first because the other three are made as its children and move with
    // it.
    vehicle.RootPhysics = co_await MakeAt(physAssetRef, position, rotation);
    vehicle.RootGfx = co_await Make(gfxAssetRef, vehicle.RootPhysics);
    vehicle.RootAI = co_await Make(aiAssetRef, vehicle.RootPhysics);
    vehicle.RootAudio = co_await Make(audioAssetRef, vehicle.RootPhysics);

    // This fixes where a template must carry its components: VKZBike, RigidBody and BikeGhostMode
    // on the physics root itself, BikeDresser on the model's root, and the binder anywhere in the
    // model.
    vehicle.Bike = vehicle.RootPhysics->GetComponent<VKZBike>();
    vehicle.Rigidbody = vehicle.RootPhysics->GetComponent<RigidBody>();
    vehicle.GfxBinder = vehicle.RootGfx->GetComponentInChildren<GfxBikeBinder>();
    vehicle.GhostMode = vehicle.RootPhysics->GetComponent<BikeGhostMode>();
    vehicle.BikeCustomizator = vehicle.RootGfx->GetComponent<BikeDresser>();
    BindToModel(*vehicle.Bike, *vehicle.GfxBinder, vehicle.RootGfx->GetTransform());

    // Done for a human's bike too, so the AI template needs a RiderMind whoever rides.
    vehicle.RootAI->GetComponent<RiderMind>()->BindToVehicle(vehicle.Bike);

    // The composers come last, since they are given the finished bike and its binder. They run one
    // at a time, in the template's order, so a later one can build on what an earlier one has
    // done.
    for (const Ref<AdditionalPrefabComposer>& composer : additionalComposers)
        co_await composer->Compose(vehicle.Bike, vehicle.GfxBinder);
    co_return vehicle;
}

Step<BikeRaceGameMode::DriverReferences> BikeRaceGameMode::SpawnRider(std::shared_ptr<RaceEventCompetitor> competitor) {
    const VKZDBDriver& driver = DriverOf(*competitor);
    const VKZDBPilot& pilot = *driver.GetPilot();
    const DriverReferences rider = co_await InstantiateDriver(pilot.DriverPrefab, pilot.GfxThirdPersonDriverPrefab);

    const GfxRiderBinder& binder = *rider.ThirdPersonGfxBinder;
    // The rider gets its model and renderers before the skin is applied, so Init must not count on
    // the final look.
    rider.Driver->Init(rider.RootGfxThirdPerson, binder.SkinnableRenderers);
    co_await rider.ThirdPersonSkinCustomizator->Dress(driver.RiderSkin, binder.SkinnableRenderers,
                                                      DetailOf(*competitor));
    co_return rider;
}

// Makes the rider and its visible model as two separate objects, neither of them a child of the
// bike. SpawnRider connects the two through Rider::Init.
Step<BikeRaceGameMode::DriverReferences> BikeRaceGameMode::InstantiateDriver(AssetReference driverAssetRef,
                                                                             AssetReference gfxThirdPersonAssetRef) {
    DriverReferences rider;
    rider.Driver = (co_await MakeAt(driverAssetRef))->GetComponent<Rider>();
    if (gfxThirdPersonAssetRef) {
        rider.RootGfxThirdPerson = co_await MakeAt(gfxThirdPersonAssetRef);
        rider.ThirdPersonGfxBinder = rider.RootGfxThirdPerson->GetComponent<GfxRiderBinder>();
        rider.ThirdPersonSkinCustomizator = rider.RootGfxThirdPerson->GetComponent<RiderDresser>();
    }
    co_return rider;
}

BikeStatusData BikeRaceGameMode::SelectStats(const VKZDBDriver&, const VKZDBBike& bike, bool isAI) {
    // An AI's stats come from its vehicle spec, and neither tuning nor profile plays a part. For a
    // human, a tuning spec on the bike's record goes before the profile, which is asked only when
    // there is none.
    if (isAI)
        return bike.GetAIVehicleSpec()->BikeStatus;
    return bike.TuningSpec ? bike.GetTuningSpec()->BikeStatus : PlayersOwnStats(bike);
}

BikeStatusData BikeRaceGameMode::PlayersOwnStats(const VKZDBBike& bike) {
    const Ref<PlayersBike> profile = PlayerDataSystem::FindContainer<PlayersBike>();
    // Covers two cases: there may be no profile container, or one without a bike status. Both lead
    // to the default spec.
    return profile && profile->BikeStatus() ? *profile->BikeStatus() : bike.GetDefaultSpec()->BikeStatus;
}

Bounds BikeRaceGameMode::CalculatePhysicsBounds(const Template& physics) {
    const std::vector<Ref<Collider>> colliders = physics.GetComponents<Collider>();
    // Starts from the first collider, so that the default box does not become part of the result.
    // It remains only when the root has no colliders.
    Bounds bounds = colliders.empty() ? Bounds() : colliders.front()->WorldBounds();
    for (const Ref<Collider>& collider : colliders)
        bounds.Encapsulate(collider->WorldBounds());
    for (const Ref<WheelController>& wheel : WheelsOf(*physics.GetComponent<BikeController>())) {
        // The wheels are added from their own measures. A radius of 0.3 gives a box 0.6 high and
        // 0.6 long, as wide as the tyre, around the wheel's centre.
        const float diameter = 2.0f * wheel->radius();
        bounds.Encapsulate(Bounds(wheel->wheel.worldPosition, Vec3(wheel->tireWidth(), diameter, diameter)));
    }
    return bounds;
}

void BikeRaceGameMode::CalculateAdjustedBikeSpawnTransform(LayerMask trackLayers, const Template& physics,
                                                           Vec3& position, Quat& /*rotation*/) {
    // Infinity stands for no hit so far. It loses to any real distance in std::min, and if it is
    // still there after the loop, neither wheel has found the track.
    float drop = Math::Infinity;
    for (const Ref<WheelController>& wheel : WheelsOf(*physics.GetComponentInChildren<VKZBike>(true)->BikeController)) {
        // The lowest point of the wheel. The template's wheel position serves as an offset from
        // the spawn position, so the template's root is taken to lie at the origin.
        const Vec3 bottom = position + wheel->wheel.worldPosition + wheel->radius() * Math::Down;
        if (const auto hit = Physics::Raycast({bottom, Math::Down}, Math::Infinity, trackLayers))
            drop = std::min(drop, hit->Distance);
    }
    // Without a hit the position is left as it came in, still raised by the caller, and the spawn
    // goes on.
    if (drop == Math::Infinity)
        Log::Error("BikeRaceGameMode::CalculateAdjustedBikeSpawnTransform, Cannot find track points");
    else
        position.y -= drop;
}

} // namespace Orvo::VKZ
