/*
 * Drives a cut scene from enabling to completion. While the component is enabled it listens for
 * the skip event; a skip runs the fade coroutine, which ends in OnFadeToBlackComplete, so that one
 * method handles the ending. The flags skipping and finishing decide whether a skip still counts.
 * The brain should be bound before PlayCutScene, since the shots drive the camera through it.
 */
#include "render/camera/cutscenes/CutSceneController.h"

#include "core/logging/LogManager.h"
#include "platform/animation/rig/CameraBrain.h"
#include "platform/animation/rig/ShotTrack.h"
#include "platform/animation/timeline/TimelineDirector.h"
#include "platform/ui/Canvas.h"

namespace Orvo::Velmora {

REFLECT(CutSceneEvent, GameEvent) {}

REFLECT(CutSceneController, Component) {
    FIELD(CutSceneDirector);
    FIELD(BlackCanvas);
    FIELD(fadeToBlackTime);
    FIELD(SkipCutSceneUIEvent);
    FIELD(CutSceneCompletedEvt);
    METHOD(PlayCutScene);
    METHOD(OnCutSceneIsFinishing);
    METHOD(OnFadeToBlackComplete);
}

void CutSceneController::OnEnable() {
    GameEvent::Register(SkipCutSceneUIEvent, this, &CutSceneController::OnSkipCutScene);
    // OnEnable is final, so a subclass puts its own setup in this hook.
    Enabled();
    LogManager::Log(LogSeverity::LOG, LogManager::CAMERA_LOGCTX, "Cut scene {0} plays, and can be skipped",
                    Owner().Name());
}

void CutSceneController::OnDisable() {
    GameEvent::Unregister(SkipCutSceneUIEvent, this, &CutSceneController::OnSkipCutScene);
    Disabled();
}

void CutSceneController::SetCameraRigBrain(Ref<CameraBrain> brain) {
    if (!CutSceneDirector->Sequence)
        return;
    // Tracks of other kinds keep the bindings they have.
    for (const auto& track : CutSceneDirector->Sequence->Tracks)
        if (dynamic_cast<const ShotTrack*>(track.get()))
            CutSceneDirector->SetBinding(*track, brain);
    // Comes after the loop, so that one rebuild covers all the new bindings, also when the view is
    // switched during play.
    CutSceneDirector->RebuildGraph();
}

void CutSceneController::PlayCutScene() {
    CutSceneDirector->Play();
}

void CutSceneController::OnFadeToBlackComplete() {
    // Stopped before the event is raised, so listeners find the timeline at rest.
    CutSceneDirector->Stop();
    CutSceneCompletedEvt->Raise();
}

void CutSceneController::OnSkipCutScene() {
    // The exchange lets the first skip through and turns later ones away, so two fades cannot run
    // at once.
    if (!finishing && !std::exchange(skipping, true))
        StartStep(FadeToBlackTransition());
}

Step<> CutSceneController::FadeToBlackTransition() {
    for (float elapsed = 0.0f; elapsed <= fadeToBlackTime;) {
        // With a fade of 0.5 s, 0.25 s elapsed gives an alpha of 0.5.
        BlackCanvas->Alpha = Math::InverseLerp(0.0f, fadeToBlackTime, elapsed);
        elapsed += Time::Delta();
        co_await EndOfFrame();
    }
    // The loop's last frame usually falls short of full black, for example 0.48 s of 0.5 s gives
    // 0.96.
    BlackCanvas->Alpha = 1.0f;
    OnFadeToBlackComplete();
}

} // namespace Orvo::Velmora
