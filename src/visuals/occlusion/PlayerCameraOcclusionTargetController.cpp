#include "render/camera/views/PlayerCameraController.h"
#include "visuals/occlusion/OcclusionSystem.h"

namespace Orvo::Velmora {

/// Keeps the track's occlusion following the camera of the player's view. It must be enabled after the player exists,
/// so it belongs on the camera rig.
class PlayerCameraOcclusionTargetController final : public Component {
public:
    void OnEnable() override {
        PlayerCameraController = Velmora::PlayerCameraController::OfLocalPlayer();
        if (PlayerCameraController)
            PlayerCameraController->OnSwitchCameraView.Add(
                this, &PlayerCameraOcclusionTargetController::OnPlayerCameraChanged);
    }

    void OnStart() override { OnPlayerCameraChanged(); }

    void OnDisable() override {
        if (PlayerCameraController)
            PlayerCameraController->OnSwitchCameraView.RemoveAll(this);
    }

private:
    void OnPlayerCameraChanged() {
        if (OcclusionSystem::Instance() && PlayerCameraController && PlayerCameraController->CurrentCamera())
            OcclusionSystem::Instance()->Target = PlayerCameraController->CurrentCamera()->GetTransform();
    }

    Ref<Velmora::PlayerCameraController> PlayerCameraController;
};

REFLECT(PlayerCameraOcclusionTargetController, Component) {}

} // namespace Orvo::Velmora
