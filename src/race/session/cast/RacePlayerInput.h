// The player's commands during a race: pause, next view, rear view and respawn. They go through an input chain of
// their own, from the race display's events to the player's controller.
#pragma once

#include "core/events/PayloadEvents.h"
#include "vehicle/input/InputController.h"

namespace Orvo::Velmora {

class RaceViews;
class RacePlayerController;

struct RacePlayerInput {
    void Clear() { *this = {}; }

    void Pause() { pausing = true; }
    void NextCamera() { nextCamera = true; }
    void Respawn() { respawn = true; }
    void RearViewCamera() { rearView = true; }

    bool IsPausing() const { return pausing; }
    bool IsSwitchToNextCamera() const { return nextCamera; }
    bool IsRespawning() const { return respawn; }
    bool IsRearView() const { return rearView; }

    bool pausing = false;
    bool nextCamera = false;
    bool respawn = false;
    bool rearView = false;
};

struct RacePlayerInputState {
    void Clear() { PreviousCameraId = ObjectId::Invalid; }

    ObjectId PreviousCameraId = ObjectId::Invalid; ///< The view to go back to after the rear view.
};

/// Its owner initialises and enables it, for the local human alone.
class RacePlayerInputController final
    : public InputController<RacePlayerInput, RacePlayerInputState, RacePlayerInputController> {
public:
    Ref<Velmora::RacePlayerController> RacePlayerController;

private:
    void Clear(RacePlayerInput& input) override { input.Clear(); }
    void Clear(RacePlayerInputState& inputState) override { inputState.Clear(); }
    void UpdateState(float deltaTime, RacePlayerInput& input, RacePlayerInputState& inputState) override;
    void Respawn() const;
    static void SwitchView(RaceViews& views, const RacePlayerInput& input, RacePlayerInputState& state);
};

class RacePlayerInputProvider final : public InputProvider<RacePlayerInput> {
public:
    void Init() override;
    void Uninit() override;
    void UpdateInput(float deltaTime, RacePlayerInput& input, RacePlayerInput& globalInput) override;
    void OnLateFrame() override { pauseValue = nextCameraValue = false; }
    void OnDestroy() override { Unsubscribe(); }

    Ref<RacePlayerController> PlayerController;
    Asset<UIEvent> PauseUiEvent;
    Asset<UIEvent> NextCameraUiEvent;
    Asset<UIEvent> RearViewUiEvent; ///< Toggles.

private:
    void OnPause() { pauseValue = true; }
    void OnNextCamera() { nextCameraValue = true; }
    void OnRearView() { rearViewValue = !rearViewValue; }
    bool IsHuman() const;
    void Unsubscribe();

    bool pauseValue = false;
    bool nextCameraValue = false;
    bool rearViewValue = false;
};

} // namespace Orvo::Velmora
