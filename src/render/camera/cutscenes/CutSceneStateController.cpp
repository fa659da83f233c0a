#include "core/fsm/StateController.h"
#include "core/gamemode/PlayerController.h"
#include "core/travel/SceneSystem.h"
#include "platform/animation/rig/CameraBrain.h"
#include "render/camera/cutscenes/CutSceneController.h"
#include "render/camera/views/PlayerCameraController.h"

namespace Orvo::Velmora {

/// For one state of a graph, lends the player's camera to a cut scene.
class CutSceneStateController final : public StateController {
public:
    void Init(Ref<FsmController> controller) override {
        StateController::Init(controller);
        if (!CutSceneControllerPrefab)
            return;
        pc = SceneSystem::Instance()->GetLocalHumanPlayerController();
        cineBrainComponent = pc->CameraController->CurrentCamera()->Owner().AddComponent<CameraBrain>();
        pc->CameraController->SetEnabled(false);
        pc->CameraController->OnSwitchCameraView.Add(this, &CutSceneStateController::OnPlayerViewSwitched);
        CutSceneControllerInstance = CutSceneControllerPrefab->Instantiate()->GetComponent<CutSceneController>();
        CutSceneControllerInstance->SetCameraRigBrain(cineBrainComponent);
    }

    void Uninit() override {
        StateController::Uninit();
        if (pc)
            pc->CameraController->OnSwitchCameraView.RemoveAll(this);
        RemoveBrain();
        // Stopped now, not at the end of the frame: the state entered next may set the time scale (the pause sets
        // it to 0), and the rolling start's stop sets it back to 1.
        if (CutSceneControllerInstance) {
            CutSceneControllerInstance->Owner().SetActive(false);
            CutSceneControllerInstance->Owner().Destroy();
        }
        if (pc)
            pc->CameraController->SetEnabled(true);
    }

    Asset<Template> CutSceneControllerPrefab;

private:
    /// A view chosen meanwhile shows only after the cut scene, which goes on in the camera that is now shown.
    void OnPlayerViewSwitched() {
        RemoveBrain();
        cineBrainComponent = pc->CameraController->CurrentCamera()->Owner().AddComponent<CameraBrain>();
        if (CutSceneControllerInstance)
            CutSceneControllerInstance->SetCameraRigBrain(cineBrainComponent);
    }

    void RemoveBrain() {
        if (const Ref<CameraBrain> brain = std::exchange(cineBrainComponent, nullptr)) {
            // Disabled first, so that it gives the camera back before the controller takes it.
            brain->SetEnabled(false);
            brain->DestroyComponent();
        }
    }

    Ref<PlayerController> pc;
    Ref<CutSceneController> CutSceneControllerInstance;
    Ref<CameraBrain> cineBrainComponent;
};

REFLECT(CutSceneStateController, StateController) {
    FIELD(CutSceneControllerPrefab);
}

} // namespace Orvo::Velmora
