/*
 * Ties a player to his vehicle, camera, input and competitor data. The game mode calls SetVehicle
 * while spawning, and Init relies on it when it collects the vehicle's player components, which
 * then hear of the later steps through the kept list. Only a watched player gets a camera, and
 * only the local human gets live input. The request methods pass straight on to the current game
 * mode.
 */
#include "race/session/cast/RacePlayerController.h"

#include "core/travel/SceneSystem.h"
#include "db/DriverRecords.h"
#include "race/session/cast/RaceGameMode.h"
#include "race/session/cast/RacePlayerInput.h"
#include "race/session/cast/RaceViews.h"
#include "race/track/TrackManager.h"
#include "vehicle/Vehicle.h"

namespace Orvo::Velmora {
namespace {

RaceGameMode& CurrentGameMode() {
    // Requires the scene's current game mode to be a RaceGameMode.
    return *SceneSystem::Instance()->CurrentGameMode.As<RaceGameMode>();
}

} // namespace

REFLECT(RacePlayerController, PlayerController) {
    FIELD(PlayerInputController);
}

Ref<RacePlayerController> RacePlayerController::LocalHuman() {
    const Ref<SceneSystem> scenes = SceneSystem::Instance();
    return scenes ? scenes->GetLocalHumanPlayerController(0).As<RacePlayerController>() : nullptr;
}

bool RacePlayerController::IsOnlyPlayer() {
    return SceneSystem::Instance()->PlayerControllers.size() == 1;
}

bool RacePlayerController::IsWatched() const {
    // With no other player in the race, an AI is watched as well.
    return PlayerState->IsLocalHuman() || IsOnlyPlayer();
}

void RacePlayerController::OnWake() {
    PlayerController::OnWake();
    m_views = GetComponent<RaceViews>();
}

Step<> RacePlayerController::Init() {
    co_await PlayerController::Init();
    // Collected once, so a component added to the vehicle later gets none of the calls made
    // through this list.
    m_playerComponents = Vehicle->GetComponentsInChildren<IRacePlayerComponent>();
    for (const Ref<IRacePlayerComponent>& component : m_playerComponents)
        component->Initialize();
}

void RacePlayerController::ReceivePlayersInitialized() {
    PlayerController::ReceivePlayersInitialized();
    for (const Ref<IRacePlayerComponent>& component : m_playerComponents)
        component->OnPlayersInitialized();
}

Step<> RacePlayerController::Uninit() {
    for (const Ref<IRacePlayerComponent>& component : m_playerComponents)
        if (component)
            component->Uninitialize();
    co_await PlayerController::Uninit();
}

void RacePlayerController::SetPaused(bool isPaused) {
    PlayerController::SetPaused(isPaused);
    // Stays null for other players and for a player without a vehicle, and then nothing is logged.
    const Ref<VehicleDataProvider> data =
        PlayerState->IsLocalHuman() && Vehicle ? Vehicle->GetVehicleDataProvider() : nullptr;
    // The factor turns metres per second into km/h: 25 is logged as 90.00.
    if (data)
        Log::Info("{} at {:.2f} km/h", isPaused ? "Paused" : "Resumed", data->GetSpeed() * 3.6f);
}

Step<> RacePlayerController::InitCamera() {
    // An unwatched player gets no camera rig at all, and his views are switched off.
    if (!IsWatched()) {
        m_views->Disable();
        co_return;
    }
    const Ref<SceneObject> rig =
        co_await Require(FindCompetitorData()).Driver->Vehicle->CameraSetupPrefab.Instantiate();
    const Ref<IVehicleCameraSetup> setup = rig->GetComponent<IVehicleCameraSetup>();
    // The vehicle receives the setup before the views start to watch it.
    Vehicle->SetCameraSetup(setup);
    m_views->Watch(setup);
}

void RacePlayerController::InitInput() {
    PlayerInputController->Init();
    // The input is initialised for every player but enabled for the local human alone, so AI
    // riders and remote players do not react to it.
    PlayerInputController->SetEnabled(PlayerState->IsLocalHuman());
}

void RacePlayerController::UninitInput() {
    PlayerInputController->Uninit();
    PlayerController::UninitInput();
}

void RacePlayerController::SetVehicle(Ref<Velmora::Vehicle> vehicle) {
    Vehicle = vehicle;
    // The track manager follows one vehicle only, so the others must not overwrite it.
    if (PlayerState->IsLocalHuman())
        TrackManager::Instance()->SetLocalHumanVehicle(vehicle);
}

std::shared_ptr<BaseCompetitorData> RacePlayerController::GetLocalPlayerCompetitor() const {
    return PlayerState->IsLocalHuman() ? FindCompetitorData() : nullptr;
}

std::shared_ptr<BaseCompetitorData> RacePlayerController::FindCompetitorData() const {
    const auto race = RaceEventUtils::GetSingleRaceEvent(RaceGameState::Current()->RaceEvent);
    // The player state and the competitor are matched by id. A race must be running, whereas an
    // unknown competitor just gives null.
    const auto competitor = Require(race).GetCompetitor(PlayerState->GUID);
    return competitor ? competitor->Data : nullptr;
}

void RacePlayerController::RequestFinishRace(const std::string& playerId) {
    // Finish, quit and restart end the race before their event is raised. Accepting the results
    // and going to the race only raise theirs.
    CurrentGameMode().RaiseFinishRaceRequest(playerId);
}

void RacePlayerController::RequestQuitRace(const std::string& playerId) {
    CurrentGameMode().RaiseQuitRaceRequest(playerId);
}

void RacePlayerController::RequestRestartRace(const std::string& playerId) {
    CurrentGameMode().RaiseRestartRaceRequest(playerId);
}

void RacePlayerController::RequestAcceptRaceResults(const std::string& playerId) {
    CurrentGameMode().RaiseAcceptRaceResults(playerId);
}

void RacePlayerController::RequestGoToRace(const std::string& playerId) {
    CurrentGameMode().RaiseGoToRace(playerId);
}

} // namespace Orvo::Velmora
