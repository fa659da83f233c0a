/*
 * Adds the input to two running angles and places the camera on a sphere round the target, looking
 * at it. A reset puts the base pose straight behind the target without those angles, whereas a
 * pass applies them and writes the pose through data.local. Both do nothing while the input or the
 * target is missing.
 */
#include "core/logging/LogManager.h"
#include "render/camera/CameraController.h"
#include "render/camera/input/CameraInputController.h"

namespace Orvo::Velmora {

/// Turns the camera round a target by the camera input. It sets the final pose, whatever came before it.
class OrbitCameraModifier final : public CameraModifier {
public:
    void OnStart() override {
        if (!InputController)
            LogManager::Log(LogSeverity::ERROR, LogManager::CAMERA_LOGCTX, "Input is null!");
        if (!Target)
            LogManager::Log(LogSeverity::ERROR, LogManager::CAMERA_LOGCTX, "Target is null!");
        SetEnabled(IsUsable());
    }

    void Reset(CameraData& data) override {
        if (IsUsable())
            Place(*data.world, Target->Forward() * Distance);
    }

    void Modify(float, CameraData& data) override {
        if (!IsUsable())
            return;
        const CameraInputState& input = InputController->GetInputState();
        // The clamp acts on the stored total, so pushing past a limit builds up nothing: 45 plus
        // 10 is held at 50, and an input of -5 then gives 45 at once.
        cumulatedAngleX = Math::Clamp(std::fmod(input.VerticalAngle + cumulatedAngleX, 360.0f), MinAngleX, MaxAngleX);
        cumulatedAngleY = std::fmod(input.HorizontalAngle + cumulatedAngleY, 360.0f);
        // The tilt about the target's right axis comes first, the turn about the world's up axis
        // after it.
        const Quat orbit =
            Math::AngleAxis(cumulatedAngleY, Math::Up) * Math::AngleAxis(cumulatedAngleX, Target->Right());
        Place(*data.local, orbit * Target->Forward() * Distance * input.ZoomValue);
    }

    Ref<CameraInputController> InputController;
    Ref<Transform> Target;
    float Distance = 0.0f;   ///< Metres.
    float MaxAngleX = 50.0f; ///< Degrees.
    float MinAngleX = -50.0f;

private:
    bool IsUsable() const { return InputController && Target; }
    void Place(Transform& pose, const Vec3& toTarget) const {
        pose.SetPose(Target->Position() - toTarget, Math::LookRotation(toTarget));
    }

    float cumulatedAngleX = 0.0f; ///< They survive a reset.
    float cumulatedAngleY = 0.0f;
};

REFLECT(OrbitCameraModifier, CameraModifier) {
    FIELD(InputController);
    FIELD(Target);
    FIELD(Distance);
    FIELD(MaxAngleX);
    FIELD(MinAngleX);
}

} // namespace Orvo::Velmora
