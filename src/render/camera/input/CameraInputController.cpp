/*
 * Turns mouse motion into camera input, and that input into turn angles and a zoom factor. The
 * provider compares the pointer with its last position and scales the difference to the range -1
 * to 1. UpdateState then replaces the angles but builds the new zoom on the old one.
 */
#include "render/camera/input/CameraInputController.h"

#include "platform/input/Input.h"

namespace Orvo::Velmora {

REFLECT(CameraInputController, CameraInputController::InputController) {
    FIELD(verticalRotationSpeed);
    FIELD(horizontalRotationSpeed);
    FIELD(MinZoomValue);
    FIELD(MaxZoomValue);
}

REFLECT(CameraMouseInputProvider, InputProvider<CameraInput>) {
    FIELD(MaxInputPerFrame);
}
REFLECT(MouseInputProvider, CameraMouseInputProvider) {}
REFLECT(OrbitCameraInputController, OrbitCameraInputController::InputController) {}

void CameraInputController::UpdateState(float deltaTime, CameraInput& input, CameraInputState& inputState) {
    constexpr float MaxZoomStep = 0.1f;
    // At a speed of 10, full input and 0.02 s this is 0.2 degrees. fmod keeps the sign, so the
    // direction of the turn survives.
    inputState.HorizontalAngle = std::fmod(horizontalRotationSpeed * input.HorizontalInput * deltaTime, 360.0f);
    inputState.VerticalAngle = std::fmod(verticalRotationSpeed * input.VerticalInput * deltaTime, 360.0f);
    const float zoom = Math::Clamp(inputState.ZoomValue + input.ScrollInput, MinZoomValue, MaxZoomValue);
    // A scroll of 1 at zoom 1 aims at 2 but reaches 1.1. The rest is dropped, because the next
    // update starts again from ZoomValue.
    inputState.ZoomValue = Math::MoveTowards(inputState.ZoomValue, zoom, MaxZoomStep);
}

void CameraMouseInputProvider::OnStart() {
    // Without this the first update would measure its motion from a position that was not the
    // pointer's.
    LastMousePosition = Input::MousePosition();
}

void CameraMouseInputProvider::UpdateInput(float, CameraInput& input, CameraInput&) {
    // The exchange stores the new position while handing back the old one, so motion is counted
    // once.
    const Vec2 motion = Input::MousePosition() - std::exchange(LastMousePosition, Input::MousePosition());
    // With MaxInputPerFrame at 20, a motion of 5 pixels gives 0.25, and 20 or more gives 1. It
    // must not be 0, as it is the divisor.
    input.HorizontalInput = Math::Clamp(motion.x / MaxInputPerFrame, -1.0f, 1.0f);
    input.VerticalInput = Math::Clamp(motion.y / MaxInputPerFrame, -1.0f, 1.0f);
    input.ScrollInput = Input::Scroll().y;
}

} // namespace Orvo::Velmora
