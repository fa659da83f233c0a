// The overlays of the two starts. Each mirrors the start procedure on the game state's object, from the state it is in
// when the view opens to the last change before the view closes.
#pragma once

#include "race/session/start/RollingStart.h"
#include "race/session/start/Semaphore.h"
#include "ui/views/ViewController.h"

namespace Platform::UI {
class CanvasGroup;
}

namespace Orvo::Velmora {

/// The lights of a standing start: the unlit row while they are shown, the lit one over it while they come on.
class SemaphoreViewController final : public ViewController {
public:
    void OnDestroy() override;

    Ref<Velmora::Semaphore> semaphore;
    Ref<UI::CanvasGroup> semaphoreOn;
    Ref<UI::CanvasGroup> semaphoreOff;

protected:
    void OnInit() override;
    void OnUnInit() override { Unsubscribe(); }

private:
    void OnSemaphoreStatusChange(SemaphoreState state);
    void Unsubscribe();
};

/// Visible while the AI rides the player's bike to the hand-over.
class RollingStartViewController final : public ViewController {
public:
    void OnDestroy() override;

    Ref<Velmora::RollingStart> rollingStart;
    Ref<UI::CanvasGroup> canvasGroup;

protected:
    void OnInit() override;
    void OnUnInit() override { Unsubscribe(); }

private:
    void OnRollingStartStatusChange(RollingStartState state);
    void Unsubscribe();
};

} // namespace Orvo::Velmora
