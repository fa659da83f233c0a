/*
 * Runs a camera's modifiers over a pose record and writes the result to the camera. The record
 * lives in two scene objects, an offset parented to a base pose, made on enabling and destroyed on
 * disabling. Each pass clears the offset, lets the enabled modifiers change the record in order,
 * and applies base and offset together. Modifiers are bound only after the record exists and
 * unbound before it goes.
 */
#include "render/camera/CameraController.h"

#include "core/logging/LogManager.h"

namespace Orvo::Velmora {

REFLECT_ENUM(CameraController::TimeMode, Scaled, Unscaled, Smooth);
REFLECT(CameraModifier, Component) {}
REFLECT(CameraController, Component) {
    FIELD(UpdateMode);
}

void CameraModifier::SetController(Ref<CameraController> controller) {
    if (controller == Controller)
        return;
    // Unbind runs while Controller still names the old controller, and Bind once it names the new
    // one. Setting the same controller again calls neither.
    if (Controller)
        Unbind();
    Controller = controller;
    if (Controller)
        Bind();
}

void CameraController::OnEnable() {
    // Has to come first, since the steps below write to the transforms it makes.
    CreateCameraReferences();
    if (std::exchange(m_cameraIsNew, false) && Camera)
        SetDataFromCamera(*Camera);
    SetModifiersBound(true);
    ResetModifiers();
}

void CameraController::OnLateFrame() {
    // A step of zero, as when scaled time is paused, skips the pass and leaves the camera where it
    // was.
    if (const float deltaTime = TimeStep(); deltaTime > 0.0f)
        InternalUpdate(deltaTime);
}

void CameraController::OnDisable() {
    // Done while the record still exists, so the camera is left at its base pose, without offsets.
    ClearModifiers();
    SetModifiersBound(false);
    DestroyCameraReferences();
}

Ref<CameraModifier> CameraController::GetModifier(const ClassInfo& type) const {
    for (const Ref<CameraModifier>& modifier : Modifiers)
        if (modifier && type.IsA(*modifier->Class().Id))
            return modifier;
    return nullptr;
}

void CameraController::SetCamera(Ref<Platform::Camera> inCamera) {
    if (inCamera == Camera)
        return;
    // The old camera loses its offsets and its modifiers are unbound before the list is replaced,
    // as they could not be reached afterwards.
    if (Camera && IsActiveAndEnabled()) {
        ClearModifiers();
        SetModifiersBound(false);
    }
    Camera = inCamera;
    if (!Camera) {
        LogManager::Log(LogSeverity::ERROR, LogManager::CAMERA_LOGCTX,
                        "InCamera is null! Deactivate camera Controller!");
        return;
    }
    Modifiers = Camera->GetComponents<CameraModifier>();
    // Must be set before OnEnable, which uses it up to take the new camera's pose as the base.
    m_cameraIsNew = true;
    if (IsActiveAndEnabled())
        CameraController::OnEnable();
}

void CameraController::SetDataFromCamera(const Platform::Camera& inCamera) {
    Data.world->SetPose(inCamera.GetTransform().Position(), inCamera.GetTransform().Rotation());
    Data.fov = inCamera.FieldOfView;
    // Besides dropping the offset, this applies the record, which is what moves the driven camera
    // at once.
    ClearModifiers();
}

float CameraController::TimeStep() const {
    switch (UpdateMode) {
    case TimeMode::Scaled: return Time::Delta();
    case TimeMode::Unscaled: return Time::UnscaledDelta();
    case TimeMode::Smooth: return Time::SmoothDelta();
    }
    return 0.0f;
}

void CameraController::InternalUpdate(float deltaTime) {
    Reset(Data);
    // The size is read anew at each step, so a modifier that changes the list during the pass does
    // not break the loop.
    for (size_t i = 0; i < Modifiers.size(); ++i)
        if (Modifiers[i] && Modifiers[i]->IsEnabled())
            Modifiers[i]->Modify(deltaTime, Data);
    Apply(Data);
}

void CameraController::ResetModifiers() {
    // The record is null while the controller is disabled; SetModifierEnabled then changes just
    // the flag.
    if (!Data.local)
        return;
    Reset(Data);
    for (const Ref<CameraModifier>& modifier : Modifiers)
        if (modifier && modifier->IsEnabled())
            modifier->Reset(Data);
    Apply(Data);
}

void CameraController::ClearModifiers() {
    if (!Data.local)
        return;
    Reset(Data);
    Apply(Data);
}

void CameraController::Reset(CameraData& data) {
    // Only the offsets are cleared. With a base of 60 degrees and an offset of 5, Apply sets 65,
    // and the next pass starts from 60 again, so offsets do not pile up.
    data.localFOV = 0.0f;
    data.local->SetLocalPose(Math::Zero, Math::Identity);
}

void CameraController::Apply(const CameraData& data) {
    // The local object is a child of the world one, so its position and rotation already include
    // the base pose.
    SetCameraParams(data.local->Position(), data.local->Rotation(), data.fov + data.localFOV);
}

void CameraController::SetCameraParams(const Vec3& position, const Quat& rotation, float fov) {
    if (!Camera)
        return;
    Camera->GetTransform().SetPose(position, rotation);
    Camera->FieldOfView = fov;
}

void CameraController::SetModifiersBound(bool bound) {
    for (const Ref<CameraModifier>& modifier : Modifiers)
        if (modifier)
            modifier->SetController(bound ? this : nullptr);
}

void CameraController::CreateCameraReferences() {
    // SetCamera calls OnEnable on a controller that is already enabled; the existing objects and
    // their base pose are then kept.
    if (CameraWorldReference || CameraLocalReference)
        return;
    CameraWorldReference = SceneObject::Create("CameraControllerWorldReference");
    CameraLocalReference = SceneObject::Create("CameraControllerLocalReference", CameraWorldReference);
    Data.world = CameraWorldReference->GetTransform();
    Data.local = CameraLocalReference->GetTransform();
}

void CameraController::DestroyCameraReferences() {
    // Cleared before the objects go, so that the null tests on the record hold from here on.
    Data.world = nullptr;
    Data.local = nullptr;
    Destroy(std::exchange(CameraLocalReference, nullptr));
    Destroy(std::exchange(CameraWorldReference, nullptr));
}

} // namespace Orvo::Velmora
