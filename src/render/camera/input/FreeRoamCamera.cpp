// A camera for developers, flown with the mouse and keyboard.
#include "core/Namespaces.h"
#include "platform/input/Input.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

/// The right button looks and walks (E and Q rise and sink), the middle one drags, the wheel zooms and Shift hurries.
/// Only the drag is scaled by time.
class FreeRoamCameraMovement final : public Component {
public:
    void OnFrame() override {
        const float hurry = Input::Held(Key::LeftShift) ? shiftMultiplier : 1.0f;
        if (Input::Held(MouseButton::Right)) {
            yaw += lookSpeedH * Input::Axis("Mouse X");
            pitch -= lookSpeedV * Input::Axis("Mouse Y");
            GetTransform().SetEulerAngles({pitch, yaw, 0.0f});
            const float rise = Input::Held(Key::E) ? 1.0f : Input::Held(Key::Q) ? -1.0f : 0.0f;
            Move(hurry * moveSpeed * Vec3(Input::RawAxis("Horizontal"), rise, Input::RawAxis("Vertical")));
        }
        if (Input::Held(MouseButton::Middle))
            Move(hurry * Time::Delta() * -dragSpeed * Vec3(Input::RawAxis("Mouse X"), Input::RawAxis("Mouse Y"), 0.0f));
        Move(Input::Axis("Mouse ScrollWheel") * zoomSpeed * Math::Forward);
    }

private:
    static constexpr float lookSpeedH = 2.0f;
    static constexpr float lookSpeedV = 2.0f;
    static constexpr float zoomSpeed = 20.0f;
    static constexpr float dragSpeed = 75.0f;
    static constexpr float moveSpeed = 0.2f;
    static constexpr float shiftMultiplier = 2.0f;

    void Move(const Vec3& alongOwnAxes) {
        GetTransform().SetPosition(GetTransform().Position() + GetTransform().TransformDirection(alongOwnAxes));
    }

    float yaw = 0.0f;
    float pitch = 0.0f;
};

REFLECT(FreeRoamCameraMovement, Component) {}

/// Drags such a camera along with a target. Without one it switches itself off.
class FreeRoamCameraFollowTarget final : public Component {
public:
    void OnEnable() override { Remember(); }

    void OnFrame() override {
        if (Target) {
            GetTransform().SetPosition(GetTransform().Position() + Target->Position() - lastPosition);
            if (FollowY)
                GetTransform().RotateAround(Target->Position(), Math::Up, Target->EulerAngles().y - lastEulerAngles.y);
        }
        Remember();
    }

    Ref<Transform> Target;
    bool FollowY = false; ///< Also turns with the target's heading.

private:
    void Remember() {
        if (!Target) {
            SetEnabled(false);
            return;
        }
        lastPosition = Target->Position();
        lastEulerAngles = Target->EulerAngles();
    }

    Vec3 lastPosition;
    Vec3 lastEulerAngles;
};

REFLECT(FreeRoamCameraFollowTarget, Component) {
    FIELD(Target);
    FIELD(FollowY);
}

} // namespace Orvo::Velmora
