// The root of a cut scene: a timeline whose shots drive the player's camera. A skip fades to black and ends it; a cut
// scene that is watched ends when its timeline signals OnFadeToBlackComplete.
#pragma once

#include "core/events/PayloadEvents.h"
#include "platform/scene/Component.h"

namespace Platform {
class CameraBrain;
class TimelineDirector;
namespace UI {
class CanvasGroup;
}
} // namespace Platform

namespace Orvo::Velmora {

class CutSceneEvent final : public GameEvent {};

class CutSceneController : public Component {
public:
    void OnEnable() final;
    void OnDisable() final;

    virtual void SetCameraRigBrain(Ref<CameraBrain> brain);
    virtual void PlayCutScene();
    /// From here on a skip is ignored.
    void OnCutSceneIsFinishing() { finishing = true; }
    virtual void OnFadeToBlackComplete();

    Ref<TimelineDirector> CutSceneDirector;
    Ref<UI::CanvasGroup> BlackCanvas;
    float fadeToBlackTime = 0.5f;       ///< Seconds of game time.
    Asset<UIEvent> SkipCutSceneUIEvent; ///< Without one it cannot be skipped.
    Asset<CutSceneEvent> CutSceneCompletedEvt;

protected:
    virtual void Enabled() {}
    virtual void Disabled() {}

private:
    void OnSkipCutScene();
    Step<> FadeToBlackTransition();

    bool skipping = false;
    bool finishing = false;
};

} // namespace Orvo::Velmora
