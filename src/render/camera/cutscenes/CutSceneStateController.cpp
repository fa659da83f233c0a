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
        CutSceneControllerInstance = CutSceneControllerPrefab->Instantiate()->GetComponent<CutSceneController>();
        CutSceneControllerInstance->SetCameraRigBrain(cineBrainComponent);
    }

    void Uninit() override {
        StateController::Uninit();
        if (cineBrainComponent) {
            // Disabled first, so that it gives the camera back before the controller takes it.
            cineBrainComponent->SetEnabled(false);
            cineBrainComponent->DestroyComponent();
        }
        if (CutSceneControllerInstance)
            CutSceneControllerInstance->Owner().Destroy();
        if (pc)
            pc->CameraController->SetEnabled(true);
    }

    Asset<Template> CutSceneControllerPrefab;

private:
    Ref<PlayerController> pc;
    Ref<CutSceneController> CutSceneControllerInstance;
    Ref<CameraBrain> cineBrainComponent;
};

REFLECT(CutSceneStateController, StateController) {
    FIELD(CutSceneControllerPrefab);
}

} // namespace Orvo::Velmora
