/*
 * Moves the camera from a remembered start pose to a target over a set time. Blend records the
 * start and enables the modifier; Modify then writes the eased pose in each update until the time
 * is up, and TryDisable switches the modifier off. Blending tells a running blend from an idle
 * one.
 */
#include "render/camera/modifiers/BlendCameraModifier.h"

#include "core/math/MathUtils.h"

namespace Orvo::Velmora {

REFLECT_ENUM(BlendCameraModifier::BlendMode, Linear, Cubic, EaseIn, EaseOut, EaseInOut);
REFLECT(BlendCameraModifier, CameraModifier) {
    FIELD(Target);
    FIELD(Mode);
    FIELD(Exponent);
    FIELD(Time);
    FIELD(DisableOnFinish);
}

void BlendCameraModifier::Blend(Ref<Transform> inTarget, float inTime, BlendMode inMode, float inExponent) {
    // The start is read once, from the camera as it now stands, so a blend that replaces another
    // begins without a jump.
    const Transform& camera = Controller->GetCamera()->GetTransform();
    StartPosition = camera.Position();
    StartRotation = camera.Rotation();
    Target = inTarget;
    Time = inTime;
    Mode = inMode;
    Exponent = inExponent;
    CurrentTime = 0.0f;
    Blending = true;
    SetEnabled(true);
}

void BlendCameraModifier::TryDisable() {
    // Also runs when no blend is active, so a modifier enabled without one goes off at its first
    // Modify if DisableOnFinish is set.
    if (!Blending && DisableOnFinish)
        SetEnabled(false);
}

void BlendCameraModifier::Reset() {
    CurrentTime = 0.0f;
    Blending = false;
}

void BlendCameraModifier::Modify(float deltaTime, CameraData& data) {
    if (Blending) {
        CurrentTime += deltaTime;
        if (CurrentTime < Time) {
            const float share = Ease(CurrentTime / Time);
            // The target is read anew in each update, so the blend homes in on one that moves. The
            // turn from start to target is scaled from identity, then applied to the start
            // rotation.
            const Quat turn = Math::Normalized(MathUtils::Difference(Target->Rotation(), StartRotation));
            data.world->SetPose(Math::Lerp(StartPosition, Target->Position(), share),
                                Math::Lerp(Math::Identity, turn, share) * StartRotation);
        } else {
            // Lands exactly on the target, whatever the curve gave last. A Time of 0 comes
            // straight here, which avoids the division above.
            data.world->SetPose(Target->Position(), Target->Rotation());
            Reset();
        }
    }
    TryDisable();
}

float BlendCameraModifier::Ease(float progress) const {
    switch (Mode) {
    case BlendMode::Linear: return progress;
    case BlendMode::Cubic: return Math::SmoothStep(0.0f, 1.0f, progress);
    // With an exponent of 2, half the time gives 0.25 here and about 0.71 with EaseOut. The
    // exponent should be above 0.
    case BlendMode::EaseIn: return std::pow(progress, Exponent);
    case BlendMode::EaseOut: return std::pow(progress, 1.0f / Exponent);
    case BlendMode::EaseInOut: return MathUtils::InterpEaseInOut(0.0f, 1.0f, progress, Exponent);
    }
    return 0.0f;
}

} // namespace Orvo::Velmora
