// A point of view that draws nothing itself: a CameraBrain puts a real camera in its place. It stands where its object
// does, and components on the same object may correct its state after each stage.
#pragma once

#include "platform/animation/rig/CameraState.h"
#include "platform/scene/Component.h"

namespace Platform {

class VirtualCamera;

/// It hooks into the virtual camera on its own object, and is called only while enabled.
class CameraExtension : public Component {
public:
    /// Connects.
    void OnWake() override;
    /// Disconnects.
    void OnDestroy() override;

    virtual void ConnectToVcam(bool connect);
    virtual void PostPipelineStageCallback(VirtualCamera& camera, CameraStage stage, CameraState& state,
                                           float deltaTime) = 0;
};

class VirtualCamera final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    /// Built at the first call in each frame.
    const CameraState& State();

    int Priority = 10;         ///< Where no shot says otherwise, a brain follows the highest, and of equals the newest.
    float FieldOfView = 60.0f; ///< Vertical, in degrees.
    Ref<Transform> LookAt;     ///< The object is turned to face it, upright. None: it keeps its own rotation.
    Vec3 LookAtOffset;         ///< In the target's axes.

private:
    friend class CameraExtension;

    void RunExtensions(CameraStage stage);

    std::vector<Ref<CameraExtension>> m_extensions;
    CameraState m_state;
    std::optional<int> m_builtInFrame;
};

} // namespace Platform
