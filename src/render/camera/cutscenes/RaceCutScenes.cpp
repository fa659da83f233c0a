// What a cut scene needs in order to play in a race: its place, and the rolling start's variant.
#include "core/travel/SceneSystem.h"
#include "platform/animation/rig/VirtualCamera.h"
#include "race/providers/checkpoints/CheckpointEvents.h"
#include "race/providers/ranking/RaceDataProvider.h"
#include "race/session/cast/RaceGameMode.h"
#include "race/session/cast/RaceGameState.h"
#include "race/session/cast/RacePlayerController.h"
#include "race/session/start/StartingGrid.h"
#include "render/camera/cutscenes/CutSceneController.h"
#include "vehicle/Vehicle.h"

namespace Orvo::Velmora {
namespace {

Ref<Transform> HumansVehicle() {
    const auto player = SceneSystem::Instance()->GetHumanPlayerController().As<RacePlayerController>();
    return player ? &player->Vehicle->GetTransform() : nullptr;
}

} // namespace

enum class CutSceneCenterMode { PLAYER, GRID };
REFLECT_ENUM(CutSceneCenterMode, PLAYER, GRID);

/// Puts the cut scene at the player's bike or at a slot of the grid, so that one serves every circuit.
class CutSceneAutoCenter final : public Component {
public:
    void OnWake() override {
        const Ref<Transform> center = currCenterMode == CutSceneCenterMode::PLAYER ? HumansVehicle() : GridSlot();
        if (center)
            GetTransform().SetPose(center->Position() + positionOffset,
                                   Math::Euler(center->EulerAngles() + rotationOffset));
        else
            Log::Warning("[CutSceneCenterOnPlayer] could not get Race Player Controller");
    }

    CutSceneCenterMode currCenterMode = CutSceneCenterMode::PLAYER;
    int posIndex = 0;
    Vec3 positionOffset; ///< In the world's axes.
    Vec3 rotationOffset; ///< Euler angles.

private:
    Ref<Transform> GridSlot() const {
        const Ref<RaceGameMode> mode = SceneSystem::Instance()->CurrentGameMode.As<RaceGameMode>();
        return mode ? (*mode->GetStartingGrid())[posIndex] : nullptr;
    }
};

REFLECT(CutSceneAutoCenter, Component) {
    FIELD(currCenterMode);
    FIELD(posIndex);
    FIELD(positionOffset);
    FIELD(rotationOffset);
}

/// Turns a virtual camera on the player's bike.
class RollingStartCutScene final : public Component {
public:
    void OnWake() override {
        if (const Ref<Transform> vehicle = HumansVehicle())
            rollingStartVCam->LookAt = vehicle;
        else
            Log::Warning("[RollingStartCutScene] could not get Race Player Controller");
    }

    Ref<VirtualCamera> rollingStartVCam;
};

REFLECT(RollingStartCutScene, Component) {
    FIELD(rollingStartVCam);
}

/// It has no timeline: it lasts until the player's bike reaches a checkpoint. A skip runs the race fast, behind the
/// black screen, until then.
class RollingStartCutSceneController final : public CutSceneController {
public:
    void SetCameraRigBrain(Ref<CameraBrain>) override {}
    void PlayCutScene() override {}
    void OnFadeToBlackComplete() override { Time::SetScale(skipTimeScale); }

    Asset<CheckpointTouchedEvent> CutSceneCheckpointReached;
    float skipTimeScale = 30.0f;

protected:
    void Enabled() override {
        raceGameState = RaceGameState::Current();
        raceDataProvider = raceGameState->GetRaceDataProvider<RaceDataProvider>();
        GameEvent::Register(CutSceneCheckpointReached, this,
                            &RollingStartCutSceneController::OnEndCutsceneCheckpointReached);
    }

    void Disabled() override {
        GameEvent::Unregister(CutSceneCheckpointReached, this,
                              &RollingStartCutSceneController::OnEndCutsceneCheckpointReached);
        Time::SetScale(1.0f);
    }

private:
    void OnEndCutsceneCheckpointReached(CheckpointTouchedEvent& evt) {
        const auto* record = raceDataProvider->GetVehicleData(evt.Vehicle);
        if (record && record->IsHuman()) {
            Time::SetScale(1.0f);
            CutSceneCompletedEvt->Raise();
        }
    }

    Ref<RaceGameState> raceGameState;
    Ref<RaceDataProvider> raceDataProvider;
};

REFLECT(RollingStartCutSceneController, CutSceneController) {
    FIELD(CutSceneCheckpointReached);
    FIELD(skipTimeScale);
}

} // namespace Orvo::Velmora
