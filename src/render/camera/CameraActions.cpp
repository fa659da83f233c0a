// The actions with which graphs work on the player's camera.
#include "core/gamemode/PlayerController.h"
#include "core/travel/SceneSystem.h"
#include "platform/fsm/InstantActions.h"
#include "render/camera/modifiers/BlendCameraModifier.h"
#include "render/camera/views/PlayerCameraController.h"

namespace Orvo::Velmora {
namespace {

// Player 0 and its camera controller must exist by the time an action runs, as neither is checked.
PlayerCameraController& FirstPlayersCamera() {
    return *SceneSystem::Instance()->GetPlayerController(0)->CameraController;
}

// Null when the camera setup has no entry for that id.
Ref<Camera> CameraOfView(const std::string& cameraId) {
    const CameraSetup::CameraInfo* info = FirstPlayersCamera().CameraSetup()->GetCameraInfo(ObjectId(cameraId));
    return info ? info->Camera : nullptr;
}

} // namespace

/// Sets the flag alone: the modifier is not reset.
class SetCameraModifierFsmAction final : public InstantAction {
public:
    // A class name that is not found, or a modifier that the camera lacks, leaves everything as it
    // is.
    void Run() override {
        if (const ClassInfo* type = ClassInfo::Find(CameraModifierType))
            if (const Ref<CameraModifier> modifier = FirstPlayersCamera().GetModifier(*type))
                modifier->SetEnabled(_Enabled);
    }

    std::string CameraModifierType; ///< A class name.
    bool _Enabled = false;
};

REFLECT(SetCameraModifierFsmAction, InstantAction) {
    FIELD(CameraModifierType);
    FIELD(_Enabled);
}

// Makes the pose and field of view of a named view the base of the player's camera. The id must
// name a view that has a camera, because the result is dereferenced directly.
class SetDataFromCameraFsmAction final : public InstantAction {
public:
    void Run() override { FirstPlayersCamera().SetDataFromCamera(*CameraOfView(CameraId)); }

    std::string CameraId;
};

REFLECT(SetDataFromCameraFsmAction, InstantAction) {
    FIELD(CameraId);
}

// Starts a blend towards a named view, and either holds its state until the blend is over or
// finishes at once and leaves the blend to the modifier.
class BlendCameraFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        // Looked up on every entry, so the action follows a change of camera between two runs. The
        // modifier must be present whenever the view is found.
        blendModifier = FirstPlayersCamera().GetModifier<BlendCameraModifier>();
        const Ref<Camera> target = CameraOfView(CameraId);
        if (target)
            blendModifier->Blend(target->GetTransform(), Time, Mode, Exponent);
        // Without a target no blend was started, so there is nothing to wait for.
        if (!target || !FinishOnBlendComplete)
            Finish();
    }

    void OnUpdate() override {
        // The end of the blend is polled. A modifier that has gone in the meantime also ends the
        // wait, which would otherwise never finish.
        if (!blendModifier || !blendModifier->IsBlending())
            Finish();
    }

    std::string CameraId;
    BlendCameraModifier::BlendMode Mode = BlendCameraModifier::BlendMode::Linear;
    float Exponent = 0.0f;
    float Time = 1.0f; ///< Seconds.
    bool FinishOnBlendComplete = true;

private:
    Ref<BlendCameraModifier> blendModifier;
};

REFLECT(BlendCameraFsmAction, FsmAction) {
    FIELD(CameraId);
    FIELD(Mode);
    FIELD(Exponent);
    FIELD(Time);
    FIELD(FinishOnBlendComplete);
}

// Switches the camera component itself, not its controller or modifiers. It works on the local
// human's camera, where the other actions take player 0, and does nothing when there is no such
// player.
class PlayerCameraEnablerFsmAction final : public InstantAction {
public:
    void Run() override {
        if (const Ref<PlayerController> player = SceneSystem::Instance()->GetLocalHumanPlayerController())
            player->CameraController->CurrentCamera()->SetEnabled(Enabled.Value());
    }

    FsmBool Enabled{true};
};

REFLECT(PlayerCameraEnablerFsmAction, InstantAction) {
    FIELD(Enabled);
}

} // namespace Orvo::Velmora
