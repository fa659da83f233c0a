/*
 * Brings one player's parts up and down in order and passes requests on to them. Init goes through
 * camera, input, custom part, state machines and AI, in steps that may span frames, and Uninit
 * goes back the other way. State-machine calls end at PriorityManager, pause requests at the
 * current game mode. PlayerState must be set before Init, since its flags decide the camera's use,
 * whether state machines start and what the AI is told.
 */
#include "core/gamemode/PlayerController.h"

#include "core/fsm/FsmController.h"
#include "core/gamemode/GameMode.h"
#include "core/gamemode/PlayerAI.h"
#include "core/gamemode/PlayerCameraViews.h"
#include "core/gamemode/PlayerState.h"
#include "core/gamemode/PlayerViews.h"
#include "core/travel/SceneSystem.h"

namespace Orvo::Velmora {
namespace {

// Null while there is no scene system, so callers test the result.
Ref<GameMode> CurrentGameMode() {
    return SceneSystem::Instance() ? SceneSystem::Instance()->CurrentGameMode : nullptr;
}

} // namespace

REFLECT(PlayerController, Component) {
    FIELD(HUDPrefab);
    FIELD(AiComponent);
    FIELD(PriorityManager);
    METHOD(RequestPause);
    METHOD(RequestTogglePause);
}

void PlayerController::OnWake() {
    // OnEnable subscribes through this, so it must be found first. Without a camera component it
    // stays null and the camera steps do nothing.
    m_cameraViews = GetComponent<PlayerCameraViews>();
    CameraController = m_cameraViews ? m_cameraViews->Controller() : nullptr;
}

void PlayerController::OnEnable() {
    if (m_cameraViews)
        m_cameraViews->SwitchNotification().Add(this, &PlayerController::OnSwitchCameraView);
}

void PlayerController::OnDisable() {
    if (m_cameraViews)
        m_cameraViews->SwitchNotification().Remove(this, &PlayerController::OnSwitchCameraView);
}

void PlayerController::OnFocusChanged(bool focused) {
    OnApplicationInterrupted(!focused);
}

Step<> PlayerController::Init() {
    co_await InitCamera();
    InitInput();
    co_await InitCustom();
    co_await InitFSM();
    InitAI();
}

Step<> PlayerController::InitCamera() {
    if (m_cameraViews && PlayerState->IsLocalHuman())
        m_cameraViews->ShowOwnSetUp();
    else if (m_cameraViews)
        m_cameraViews->Disable();
    co_await NextFrame();
}

Step<> PlayerController::InitCustom() {
    co_await NextFrame();
}

Step<> PlayerController::InitFSM() {
    // The same test guards UninitFSM, so PriorityManager is stopped just for the player it was
    // started for.
    if (PriorityManager && PlayerState->IsLocalHuman())
        co_await PriorityManager->Init(this);
}

void PlayerController::InitAI() {
    if (!AiComponent)
        return;
    AiComponent->Init(this);
    AiComponent->EnableAI(PlayerState->IsHuman, PlayerState->IsAIControlled);
}

Step<> PlayerController::Uninit() {
    UninitAI();
    UninitFSM();
    UninitCustom();
    UninitInput();
    co_await UninitCamera();
}

void PlayerController::UninitFSM() {
    if (PriorityManager && PlayerState->IsLocalHuman())
        PriorityManager->Uninit();
}

Step<> PlayerController::UninitCamera() {
    co_await NextFrame();
}

void PlayerController::SetAIControlled(bool Enabled) {
    // A player that is not human is left alone, and so is a repeated value: a second call with
    // true neither enables the AI again nor reaches OnSetAIControlled.
    if (!PlayerState->IsHuman || PlayerState->IsAIControlled == Enabled)
        return;
    PlayerState->IsAIControlled = Enabled;
    if (AiComponent)
        AiComponent->EnableAI(true, Enabled);
    OnSetAIControlled(Enabled);
}

void PlayerController::DebugToggleAIControlled() {
    SetAIControlled(!PlayerState->IsAIControlled);
}

void PlayerController::AddFsm(const AssetReference& fsmPrefab) {
    PriorityManager->AddFsm(fsmPrefab, HUDPrefab, {this, &PlayerController::FsmAdded});
}

void PlayerController::FsmAdded(Ref<FsmController> newFsm) {
    OnFsmAdded.Raise(newFsm);
}

void PlayerController::RemoveFsm(Ref<FsmController> fsmController) {
    const Ref<FsmController> root = fsmController->Root();
    // Raised before the removal, so a listener can still ask GetHud for this tree's HUD.
    // PriorityManager knows roots only, hence the step up from the given controller.
    OnFsmRemoved.Raise(root);
    PriorityManager->RemoveFsm(root);
}

Ref<HUD> PlayerController::GetHud(Ref<FsmController> fsmController) const {
    return PriorityManager ? PriorityManager->GetHud(fsmController->Root()) : nullptr;
}

void PlayerController::RequestPause() {
    if (const Ref<GameMode> mode = CurrentGameMode())
        mode->RaisePauseRequest();
}

void PlayerController::RequestTogglePause() {
    if (const Ref<GameMode> mode = CurrentGameMode())
        mode->RaiseTogglePauseRequest();
}

void PlayerController::OnApplicationInterrupted(bool interruptStarted) {
    // Regained focus arrives here as false and does nothing, so the game stays paused until
    // something else resumes it.
    if (const Ref<GameMode> mode = CurrentGameMode(); interruptStarted && mode && !mode->IsPaused)
        RequestPause();
}

} // namespace Orvo::Velmora
