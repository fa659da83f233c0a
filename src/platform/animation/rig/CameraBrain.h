// Drives the camera on its object from virtual cameras, after every OnLateFrame. It follows the shot that a timeline
// asks for in this frame, or else the enabled virtual camera of the highest priority; with neither it does nothing.
#pragma once

#include "platform/animation/rig/VirtualCamera.h"

namespace Platform {

class Camera;

class CameraBrain final : public Component {
public:
    struct Shot {
        Ref<VirtualCamera> From; ///< None: a cut.
        Ref<VirtualCamera> To;
        float Progress = 1.0f; ///< Of the blend, 0..1.
    };

    void OnEnable() override;
    /// Gives the camera back with the field of view that it had.
    void OnDisable() override;

    /// For this frame.
    void Show(const Shot& shot) { m_shot = shot; }
    /// What the camera followed, or was blending towards, in the latest frame.
    Ref<VirtualCamera> LiveCamera() const { return m_live; }

private:
    friend class AnimationService;

    void Drive(Ref<VirtualCamera> highest);

    Ref<Camera> m_camera;
    float m_ownFieldOfView = 0.0f;
    Shot m_shot;
    Ref<VirtualCamera> m_live;
};

} // namespace Platform
