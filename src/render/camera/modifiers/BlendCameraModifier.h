// On request, carries the base pose from where the camera is to a target, along an easing curve.
#pragma once

#include "render/camera/CameraController.h"

namespace Orvo::Velmora {

class BlendCameraModifier final : public CameraModifier {
public:
    enum class BlendMode { Linear, Cubic, EaseIn, EaseOut, EaseInOut };

    /// Enables the modifier, and replaces a blend that is running. It must be bound to a controller.
    void Blend(Ref<Transform> inTarget, float inTime, BlendMode inMode, float inExponent);
    bool IsBlending() const { return Blending; }
    void TryDisable();

    /// These stop the blend where it is.
    void Reset();
    void Reset(CameraData&) override { Reset(); }
    void Modify(float deltaTime, CameraData& data) override;

    Ref<Transform> Target;
    BlendMode Mode = BlendMode::Linear;
    float Exponent = 0.0f;
    float Time = 0.0f; ///< Seconds.
    bool DisableOnFinish = true;

protected:
    /// A switch of view must end the blend, or whoever waits for it would wait until the player came back.
    void Unbind() override { Reset(); }

private:
    float Ease(float progress) const;

    float CurrentTime = 0.0f;
    bool Blending = false;
    Vec3 StartPosition;
    Quat StartRotation;
};

} // namespace Orvo::Velmora
