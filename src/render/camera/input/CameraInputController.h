// The input chains of cameras that the player can turn and zoom.
#pragma once

#include "vehicle/input/InputController.h"

namespace Orvo::Velmora {

// CameraMouseInputProvider overwrites all three values in each update. It clamps the two movements
// but passes the scroll on as it comes.
struct CameraInput {
    float HorizontalInput = 0.0f; ///< -1 to 1.
    float VerticalInput = 0.0f;
    float ScrollInput = 0.0f;
};

// The angles are replaced by each update, while the zoom carries over from one to the next.
// Whoever uses the angles must therefore add them up.
struct CameraInputState {
    float HorizontalAngle = 0.0f; ///< Degrees turned in this update, not in all.
    float VerticalAngle = 0.0f;
    float ZoomValue = 1.0f; ///< Multiplies the distance.
};

/// Feeds the orbit modifier.
class CameraInputController final : public InputController<CameraInput, CameraInputState, CameraInputController> {
public:
    float verticalRotationSpeed = 10.0f; ///< Degrees a second at full input.
    float horizontalRotationSpeed = 1.0f;
    // Bounds of the zoom factor: 0.1 brings the camera to a tenth of its distance, 5 takes it to
    // five times as far. The minimum must not exceed the maximum.
    float MinZoomValue = 0.1f;
    float MaxZoomValue = 5.0f;

protected:
    void Clear(CameraInput& input) override { input = {}; }
    // Puts the zoom back to 1, the neutral factor, and not to 0.
    void Clear(CameraInputState& inputState) override { inputState = {}; }
    void UpdateState(float deltaTime, CameraInput& input, CameraInputState& inputState) override;
};

// Works on differences between pointer positions, so OnStart must run before the first
// UpdateInput.
class CameraMouseInputProvider : public InputProvider<CameraInput> {
public:
    void OnStart() override;
    void UpdateInput(float deltaTime, CameraInput& input, CameraInput& globalInput) override;

    float MaxInputPerFrame = 1.0f; ///< The pixels of motion that make a full input.

private:
    // Where the pointer was at the last update, or at the start before the first one.
    Vec2 LastMousePosition;
};

// Adds no behaviour; it gives the same provider a second reflected type.
class MouseInputProvider final : public CameraMouseInputProvider {};

// Zoom rests at 0 here, whereas in CameraInputState the neutral value is 1.
struct OrbitCameraInputState {
    float HorizontalMovementValue = 0.0f;
    float VerticalMovementValue = 0.0f;
    float ZoomValue = 0.0f;
};

// The setters replace a value and do not add to it, so of two calls before an update the later one
// counts.
struct OrbitCameraInput {
    void HorizontalMovement(float value) { HorizontalMovementValue = value; }
    void VerticalMovement(float value) { VerticalMovementValue = value; }
    void Zoom(float value) { ZoomValue = value; }
    float GetHorizontalMovementValue() const { return HorizontalMovementValue; }
    float GetVerticalMovementValue() const { return VerticalMovementValue; }
    float GetZoomValue() const { return ZoomValue; }
    // These three tests compare with exactly 0. There is no dead zone, so even a tiny value counts
    // as movement.
    bool IsMovingHorizontally() const { return HorizontalMovementValue != 0.0f; }
    bool IsMovingVertically() const { return VerticalMovementValue != 0.0f; }
    bool IsZooming() const { return ZoomValue != 0.0f; }
    void Clear() { *this = {}; }

    float HorizontalMovementValue = 0.0f;
    float VerticalMovementValue = 0.0f;
    float ZoomValue = 0.0f;
};

/// Passes its input on unchanged.
class OrbitCameraInputController final
    : public InputController<OrbitCameraInput, OrbitCameraInputState, OrbitCameraInputController> {
protected:
    void Clear(OrbitCameraInput& input) override { input.Clear(); }
    void Clear(OrbitCameraInputState& inputState) override { inputState = {}; }
    void UpdateState(float, OrbitCameraInput& input, OrbitCameraInputState& inputState) override {
        // Filled by position: the order must match the fields of OrbitCameraInputState, or the
        // axes would be swapped without a compile error.
        inputState = {input.HorizontalMovementValue, input.VerticalMovementValue, input.ZoomValue};
    }
};

} // namespace Orvo::Velmora
