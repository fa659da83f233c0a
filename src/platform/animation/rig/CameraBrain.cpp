/*
 * Places a real camera at the state of one virtual camera, or at a mix of two. Drive takes the
 * requested shot and clears it, so a shot that should last must be given to Show again before each
 * Drive.
 */
#include "platform/animation/rig/CameraBrain.h"

#include "platform/animation/AnimationService.h"
#include "platform/graphics/Camera.h"

namespace Platform {

REFLECT(CameraBrain, Component) {}

void CameraBrain::OnEnable() {
    Runtime::Use<AnimationService>().Brains.Add(*this);
    if ((m_camera = GetComponent<Camera>()))
        m_ownFieldOfView = m_camera->FieldOfView;
}

void CameraBrain::OnDisable() {
    Runtime::Use<AnimationService>().Brains.Remove(*this);
    if (m_camera)
        m_camera->FieldOfView = m_ownFieldOfView;
}

void CameraBrain::Drive(Ref<VirtualCamera> highest) {
    const Shot shot = std::exchange(m_shot, {});
    m_live = shot.To ? shot.To : highest;
    if (!m_live)
        return;
    CameraState state = m_live->State();
    // Without a From, or once progress reaches 1, the live camera's state is used unmixed.
    if (shot.From && shot.Progress < 1.0f)
        state = CameraState::Blend(shot.From->State(), state, shot.Progress);
    GetTransform().SetPose(state.FinalPosition(), state.FinalRotation());
    if (m_camera)
        m_camera->FieldOfView = state.FieldOfView;
}

} // namespace Platform
