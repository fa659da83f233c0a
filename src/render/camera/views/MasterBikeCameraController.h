// Lets a bike attach behaviour to each of the player's views, and vote on a switch between them.
#pragma once

#include "render/camera/views/PlayerCameraController.h"

namespace Orvo::VKZ {

class BaseCameraViewController : public Component {
public:
    virtual void Init() = 0;
    virtual void Uninit() = 0;
    virtual void Activate() { SetEnabled(true); }
    virtual void Deactivate() { SetEnabled(false); }
    /// Whether the switch is valid; none to abstain.
    virtual std::optional<bool> OnCameraControllerWillSwitchEventRaised(ObjectId switchMode) = 0;
};

/// Accepts every view.
class BikeCameraViewController final : public BaseCameraViewController {
public:
    void Init() override {}
    void Uninit() override {}
    std::optional<bool> OnCameraControllerWillSwitchEventRaised(ObjectId) override { return true; }
};

struct IdToICameraViewController {
    ObjectId Id;
    Ref<BaseCameraViewController> CameraViewController;
};

class MasterBikeCameraController final : public Component {
public:
    /// It activates nothing: the first view controller comes with the next switch.
    void Init();
    void Uninit();
    void OnDestroy() override { Uninit(); }

    Asset<CameraSwitchGameEvent> cameraControllerWillSwitchEvent;
    std::vector<IdToICameraViewController> ControllerBindings;

private:
    void CameraControllerWillSwitchEventRaised(CameraSwitchGameEvent& gameEvent);

    Ref<BaseCameraViewController> m_CurrentCameraViewController;
};

} // namespace Orvo::VKZ
