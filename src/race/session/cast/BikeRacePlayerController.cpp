/*
 * Adds the bike's part to a race player's set-up. InitCustom gives the bike its reference spline,
 * switches the driving aids by whether a human rides, and may spawn the spline hints before it
 * hands over to the base class. The camera steps wrap the base's own and reach the bike's master
 * camera controller only for a watched player. OnSetAIControlled swaps stats and aids when control
 * passes between rider and AI.
 */
#include "race/session/cast/BikeRacePlayerController.h"

#include "ai/AIVehicleInputProvider.h"
#include "ai/AIVehicleInputProviderModifierMult.h"
#include "core/game/db/RiderRecords.h"
#include "race/session/cast/BikeRaceGameMode.h"
#include "race/track/SplineFollower.h"
#include "race/track/SplineHintRendererController.h"
#include "race/track/TrackManager.h"
#include "render/camera/MasterBikeCameraController.h"
#include "vehicle/VKZBike.h"
#include "vehicle/aids/ExplicitDrivingHelpController.h"
#include "vehicle/aids/ImplicitDrivingHelpController.h"

namespace Orvo::VKZ {
namespace {

void EnableDrivingHelp(Vehicle& vehicle, bool enabled) {
    vehicle.GetComponentInChildren<ImplicitDrivingHelpController>()->SetEnabled(enabled);
    vehicle.GetComponentInChildren<ExplicitDrivingHelpController>()->SetEnabled(enabled);
}

} // namespace

REFLECT(BikeRacePlayerController, RacePlayerController) {
    FIELD(SplineHintRendererControllerPrefab);
}

// None when the vehicle is of another class. The camera steps test for that, while InitCustom and
// OnSetAIControlled count on a bike.
Ref<VKZBike> BikeRacePlayerController::Bike() const {
    return Vehicle.As<VKZBike>();
}

Step<> BikeRacePlayerController::InitCustom() {
    Bike()->GetSplineFollower()->ReferenceSpline = TrackManager::Instance()->MedianSpline;

    const bool isHuman = PlayerState->IsHuman;
    EnableDrivingHelp(*Vehicle, isHuman);
    if (isHuman)
        Vehicle->GetComponentInChildren<ExplicitDrivingHelpController>()->Initialize();
    else
        RiderInputModifierOf(*Vehicle)->SetEnabled(false);

    // An AI rider who is alone in the race gets the hints too. Without a prefab the step is
    // skipped.
    if ((isHuman || IsOnlyPlayer()) && SplineHintRendererControllerPrefab)
        co_await SpawnHints();
    co_await RacePlayerController::InitCustom();
}

Step<> BikeRacePlayerController::SpawnHints() {
    const Ref<SceneObject> hints = co_await SplineHintRendererControllerPrefab.Instantiate(Owner());
    // With no instance the set-up goes on, and the hint controller stays unset.
    if (!hints)
        co_return;
    m_SplineHintRendererController = hints->GetComponent<SplineHintRendererController>();
    m_SplineHintRendererController->HintRenderer->SetData(TrackManager::Instance()->Spline, Vehicle);
}

Step<> BikeRacePlayerController::InitCamera() {
    // The base step runs first because it gives the vehicle its camera setup. UninitCamera mirrors
    // the order, so the bike's part goes before the base's.
    co_await RacePlayerController::InitCamera();
    if (Bike() && IsWatched())
        InitCameraViewControllers();
}

Step<> BikeRacePlayerController::UninitCamera() {
    if (Bike() && IsWatched())
        UninitCameraViewControllers();
    co_await RacePlayerController::UninitCamera();
}

void BikeRacePlayerController::InitCameraViewControllers() {
    if (const Ref<MasterBikeCameraController> master = Bike()->MasterCameraViewController())
        master->Init();
    else
        Log::Error("CarRacePlayerController::InitCameraViewControllers() null Master Ref");
}

void BikeRacePlayerController::UninitCameraViewControllers() {
    if (const Ref<MasterBikeCameraController> master = Bike()->MasterCameraViewController())
        master->Uninit();
    else
        Log::Error("CarRacePlayerController::UninitCameraViewControllers() null Master Ref");
}

void BikeRacePlayerController::OnSetAIControlled(bool isNowAIControlled) {
    // GetLocalPlayerCompetitor yields null for anyone but the local human, so this must be called
    // on the local human's controller.
    const VKZDBBike& bike = *Require(GetLocalPlayerCompetitor()).Driver.As<VKZDBDriver>()->GetVehicle();
    Bike()->SetStats(isNowAIControlled ? bike.GetAIVehicleSpec()->BikeStatus : BikeRaceGameMode::PlayersOwnStats(bike));
    EnableDrivingHelp(*Vehicle, !isNowAIControlled);
    RiderInputModifierOf(*Vehicle)->SetEnabled(!isNowAIControlled);
}

} // namespace Orvo::VKZ
