/*
 * Runs a bike's view controllers from the camera switch event, between Init, which registers the
 * handler, and Uninit, which removes it. Each event first gathers votes and then, if the switch
 * stands, hands over from the current controller to the one bound to the new view.
 */
#include "render/camera/views/MasterBikeCameraController.h"

#include "platform/reflect/ReflectMore.h"
#include "vehicle/VKZBike.h"

namespace Orvo::VKZ {

REFLECT(BaseCameraViewController, Component) {}
REFLECT(BikeCameraViewController, BaseCameraViewController) {}

REFLECT(IdToICameraViewController) {
    FIELD(Id);
    FIELD(CameraViewController);
}

REFLECT(MasterBikeCameraController, Component) {
    FIELD(cameraControllerWillSwitchEvent);
    FIELD(ControllerBindings);
}

REFLECT_MORE(VKZBike) {
    FIELD(m_MasterCarCameraViewController);
}

void MasterBikeCameraController::Init() {
    GameEvent::Register(cameraControllerWillSwitchEvent, this,
                        &MasterBikeCameraController::CameraControllerWillSwitchEventRaised);
    for (const IdToICameraViewController& binding : ControllerBindings)
        binding.CameraViewController->Init();
}

// OnDestroy ends here too, when a bound controller may already be gone, hence the test in the
// loop.
void MasterBikeCameraController::Uninit() {
    GameEvent::Unregister(cameraControllerWillSwitchEvent, this,
                          &MasterBikeCameraController::CameraControllerWillSwitchEventRaised);
    for (const IdToICameraViewController& binding : ControllerBindings)
        if (binding.CameraViewController)
            binding.CameraViewController->Uninit();
}

// Every binding is asked, not just the new view's. An abstention leaves the verdict as it stood:
// votes of no, none, yes end in yes.
void MasterBikeCameraController::CameraControllerWillSwitchEventRaised(CameraSwitchGameEvent& gameEvent) {
    // The last to vote decides.
    for (const IdToICameraViewController& binding : ControllerBindings)
        if (const auto vote =
                binding.CameraViewController->OnCameraControllerWillSwitchEventRaised(gameEvent.SwitchMode))
            gameEvent.IsSwitchValid = *vote;
    if (!gameEvent.IsSwitchValid)
        return;

    // The old controller goes off before the new one comes on, so one bound to both views ends up
    // enabled.
    if (m_CurrentCameraViewController)
        m_CurrentCameraViewController->Deactivate();
    const auto binding = std::ranges::find(ControllerBindings, gameEvent.SwitchMode, &IdToICameraViewController::Id);
    // A view without a binding is still accepted; it simply leaves no controller active.
    m_CurrentCameraViewController = binding == ControllerBindings.end() ? nullptr : binding->CameraViewController;
    if (m_CurrentCameraViewController)
        m_CurrentCameraViewController->Activate();
}

} // namespace Orvo::VKZ
