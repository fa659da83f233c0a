/*
 * Turns the race display's events into commands for a human player's controller. The provider
 * notes each event in a flag and hands the flags on when the input chain asks for input; the
 * controller then acts on the filled input, through the player's views and vehicle. Pause and next
 * view are single presses, whereas the rear view is a lasting toggle, so the view to return to is
 * kept in the input state between updates.
 */
#include "race/session/cast/RacePlayerInput.h"

#include "race/session/cast/RacePlayerController.h"
#include "race/session/cast/RaceViews.h"
#include "race/track/respawn/SplineRepositioner.h"
#include "vehicle/Vehicle.h"

namespace Orvo::Velmora {

REFLECT(RacePlayerInputController, InputController<RacePlayerInput, RacePlayerInputState, RacePlayerInputController>) {
    FIELD(RacePlayerController);
}

REFLECT(RacePlayerInputProvider, InputProvider<RacePlayerInput>) {
    FIELD(PlayerController);
    FIELD(PauseUiEvent);
    FIELD(NextCameraUiEvent);
    FIELD(RearViewUiEvent);
}

void RacePlayerInputController::UpdateState(float /*deltaTime*/, RacePlayerInput& input,
                                            RacePlayerInputState& inputState) {
    if (input.IsRespawning())
        Respawn();
    if (const Ref<RaceViews> views = RacePlayerController->Views())
        SwitchView(*views, input, inputState);
    if (input.IsPausing())
        RacePlayerController->RequestTogglePause();
}

void RacePlayerInputController::Respawn() const {
    const Ref<Vehicle> vehicle = RacePlayerController->GetVehicle();
    // Puts the vehicle back on the centre of the track. Without a vehicle, or one without a
    // repositioner, the command does nothing.
    if (const Ref<SplineRepositioner> repositioner = vehicle ? vehicle->GetSplineRepositioner() : nullptr)
        repositioner->Reposition(ESplineSide::eCenter, 0.0f);
}

void RacePlayerInputController::SwitchView(RaceViews& views, const RacePlayerInput& input,
                                           RacePlayerInputState& state) {
    if (input.IsRearView()) {
        // The view is stored only while another one is showing. Later updates with the rear view
        // already on would otherwise store the rear view itself, and there would be no way back.
        if (views.CameraId() != views.RearView()) {
            state.PreviousCameraId = views.CameraId();
            views.SwitchTo(views.RearView());
        }
    } else if (ObjectId::IsValid(state.PreviousCameraId)) {
        // A valid id here means that the rear view has just been switched off. Going back wins
        // over a next-view press in the same update, and clearing the id keeps this from happening
        // twice.
        views.SwitchTo(state.PreviousCameraId);
        state.Clear();
    } else if (input.IsSwitchToNextCamera()) {
        views.Next();
    }
}

void RacePlayerInputProvider::Init() {
    if (!IsHuman())
        return;
    GameEvent::Register(PauseUiEvent, this, &RacePlayerInputProvider::OnPause);
    GameEvent::Register(NextCameraUiEvent, this, &RacePlayerInputProvider::OnNextCamera);
    GameEvent::Register(RearViewUiEvent, this, &RacePlayerInputProvider::OnRearView);
    SetEnabled(true);
}

void RacePlayerInputProvider::Uninit() {
    if (IsHuman())
        Unsubscribe();
}

void RacePlayerInputProvider::Unsubscribe() {
    GameEvent::Unregister(PauseUiEvent, this, &RacePlayerInputProvider::OnPause);
    GameEvent::Unregister(NextCameraUiEvent, this, &RacePlayerInputProvider::OnNextCamera);
    GameEvent::Unregister(RearViewUiEvent, this, &RacePlayerInputProvider::OnRearView);
}

bool RacePlayerInputProvider::IsHuman() const {
    // False as well while the controller or its player state is unset, so both must be in place
    // before Init for the events to be registered.
    return PlayerController && PlayerController->PlayerState && PlayerController->PlayerState->IsHuman;
}

// A frame may run the chain several times, so a press is used up as it is handed on.
void RacePlayerInputProvider::UpdateInput(float /*deltaTime*/, RacePlayerInput& input,
                                          RacePlayerInput& /*globalInput*/) {
    if (std::exchange(pauseValue, false))
        input.Pause();
    if (std::exchange(nextCameraValue, false))
        input.NextCamera();
    // Left set, unlike the two above: each run of the chain reports the rear view until its event
    // toggles it off.
    if (rearViewValue)
        input.RearViewCamera();
}

} // namespace Orvo::Velmora
