/*
 * Sets a bike up for its rider and changes it over when the AI takes or returns control.
 * InitCustom sets the spline, the driving helps and the hints before the base class's own set-up
 * runs. The camera methods wrap the base ones, so the bike's view controllers are started after
 * the base camera and stopped before it. OnSetAIControlled switches the same helps and input
 * modifier as InitCustom, and the bike's statistics too.
 */
#include "game/race/BikeRacePlayerController.h"

#include "ai/input/AIVehicleInputProvider.h"
#include "db/RiderRecords.h"
#include "race/session/cast/BikeRaceGameMode.h"
#include "race/track/SplineFollower.h"
#include "race/track/TrackManager.h"
#include "render/camera/views/MasterBikeCameraController.h"
#include "render/hints/SplineHintRendererController.h"
#include "vehicle/VKZBike.h"
#include "vehicle/aids/DrivingHelpControllers.h"

namespace Orvo::VKZ {
namespace {

void EnableDrivingHelp(Vehicle& vehicle, bool enabled) {
    vehicle.GetComponent<ImplicitDrivingHelpController>()->SetEnabled(enabled);
    vehicle.GetComponent<ExplicitDrivingHelpController>()->SetEnabled(enabled);
}

/// It passes a human's input on, with the throttle scaled by any penalty.
void EnableHumanInput(Vehicle& vehicle, bool enabled) {
    const AIVehicleInputProvider& provider = *vehicle.GetComponentInChildren<AIVehicleInputProvider>();
    provider.GetVehicleInputProviderModifiers<AIVehicleInputProviderModifierMult>()->SetEnabled(enabled);
}

} // namespace

REFLECT(BikeRacePlayerController, RacePlayerController) {
    FIELD(SplineHintRendererControllerPrefab);
}

Ref<VKZBike> BikeRacePlayerController::Bike() const {
    // Gives none when the vehicle is of another class, which the camera methods test before they
    // use it.
    return Vehicle.As<VKZBike>();
}

Step<> BikeRacePlayerController::InitCustom() {
    Bike()->GetSplineFollower()->SetMySpline(TrackManager::Instance()->MedianSpline());

    const bool isHuman = PlayerState->IsHuman;
    // Both helps are switched for either kind of rider, but only a human's explicit help is also
    // initialised. An AI rider loses the human input modifier as well; for a human it is left as
    // it stands.
    EnableDrivingHelp(*Vehicle, isHuman);
    if (isHuman)
        Vehicle->GetComponent<ExplicitDrivingHelpController>()->Initialize();
    else
        EnableHumanInput(*Vehicle, false);

    // A lone AI rider gets hints too, so the rule is not simply human or not. Without a prefab
    // nobody does.
    if ((isHuman || IsOnlyPlayer()) && SplineHintRendererControllerPrefab)
        co_await SpawnHints();
    co_await RacePlayerController::InitCustom();
}

Step<> BikeRacePlayerController::SpawnHints() {
    // When nothing is instantiated, the hint controller stays unset and the rest of the set-up
    // carries on.
    const Ref<SceneObject> hints = co_await SplineHintRendererControllerPrefab.Instantiate(Owner());
    if (!hints)
        co_return;
    m_SplineHintRendererController = hints->GetComponent<SplineHintRendererController>();
    m_SplineHintRendererController->SplineHintsRenderer()->SetData(TrackManager::Instance()->Spline(), Vehicle);
}

Step<> BikeRacePlayerController::InitCamera() {
    co_await RacePlayerController::InitCamera();
    if (Bike() && IsWatched())
        InitCameraViewControllers();
}

Step<> BikeRacePlayerController::UninitCamera() {
    // The reverse of InitCamera's order: the view controllers go first, while the base camera is
    // still set up.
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
    const VKZDBBike& bike = *Require(GetLocalPlayerCompetitor()).Driver.As<VKZDBDriver>()->GetVehicle();
    // The AI rides with the status in the bike's AI specification, and a human gets the player's
    // own statistics back. With true, the two helps and the human input modifier go off together;
    // with false, all three come on again.
    Bike()->SetStats(isNowAIControlled ? bike.GetAIVehicleSpec()->BikeStatus : BikeRaceGameMode::PlayersOwnStats(bike));
    EnableDrivingHelp(*Vehicle, !isNowAIControlled);
    EnableHumanInput(*Vehicle, !isNowAIControlled);
}

} // namespace Orvo::VKZ
