/*
 * Builds a camera's state at most once per frame and lets extensions amend it after each stage.
 * Extensions join the list of the VirtualCamera on their object when they wake, and leave it when
 * destroyed. A move of the object after the frame's first State call shows only in the next frame.
 */
#include "platform/animation/rig/VirtualCamera.h"

#include "platform/animation/AnimationService.h"

namespace Platform {

REFLECT(CameraExtension, Component) {}

REFLECT(VirtualCamera, Component) {
    FIELD(Priority);
    FIELD(FieldOfView);
    FIELD(LookAt);
    FIELD(LookAtOffset);
}

void CameraExtension::OnWake() {
    ConnectToVcam(true);
}

void CameraExtension::OnDestroy() {
    ConnectToVcam(false);
}

void CameraExtension::ConnectToVcam(bool connect) {
    const Ref<VirtualCamera> camera = GetComponent<VirtualCamera>();
    if (!camera) {
        if (connect)
            Log::Error("{0}: a camera extension needs a VirtualCamera on its object.", Describe());
        return;
    }
    // Erasing first keeps a repeated connect from listing the extension twice; it moves to the end
    // instead.
    std::erase(camera->m_extensions, this);
    if (connect)
        camera->m_extensions.emplace_back(this);
}

void VirtualCamera::OnEnable() {
    Runtime::Use<AnimationService>().VirtualCameras.Add(*this);
}

void VirtualCamera::OnDisable() {
    Runtime::Use<AnimationService>().VirtualCameras.Remove(*this);
}

const CameraState& VirtualCamera::State() {
    // The frame is marked before the build, so an extension that asks for the state meanwhile gets
    // the unfinished one rather than an endless recursion.
    if (std::exchange(m_builtInFrame, Time::FrameCount()) == Time::FrameCount())
        return m_state;
    Transform& transform = GetTransform();
    m_state = {.Position = transform.Position(), .Rotation = transform.Rotation(), .FieldOfView = FieldOfView};
    RunExtensions(CameraStage::Body);

    if (LookAt) {
        m_state.LookAtPoint = LookAt->TransformPoint(LookAtOffset);
        m_state.Rotation = Math::LookRotation(*m_state.LookAtPoint - m_state.Position);
        transform.SetRotation(m_state.Rotation);
    }
    RunExtensions(CameraStage::Aim);
    RunExtensions(CameraStage::Finalize);
    return m_state;
}

void VirtualCamera::RunExtensions(CameraStage stage) {
    // The index and the copied reference stay valid if a callback makes the list grow.
    for (size_t i = 0; i < m_extensions.size(); ++i)
        if (const Ref<CameraExtension> extension = m_extensions[i]; extension && extension->IsEnabled())
            extension->PostPipelineStageCallback(*this, stage, m_state, Time::Delta());
}

} // namespace Platform
