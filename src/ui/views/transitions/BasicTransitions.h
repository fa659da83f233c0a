// The everyday transitions: a fade, an animator's state, and waiting for a container's children.
#pragma once

#include "ui/views/ViewContainerController.h"
#include "ui/views/transitions/ViewTransition.h"

namespace Platform {
class Animator;
}

namespace Platform::UI {
class CanvasGroup;
}

namespace Orvo::Velmora {

class FadeTransition final : public CoroutineViewTransition {
public:
    enum class UpdateModes { Normal, Unscaled };

    void OnLoaded() override;

    float FadeTime = 1.0f; ///< Seconds.
    Ref<UI::CanvasGroup> CanvasGroup;
    Vec2 AlphaBounds{0.0f, 1.0f};                   ///< At the start and at the end.
    UpdateModes UpdateMode = UpdateModes::Unscaled; ///< A Normal fade stands still in a pause.

private:
    void OnExecute() override { ElapsedTime = 0.0f; }
    Step<> DoTransition() override;

    float ElapsedTime = 0.0f;
};

/// Plays one state through. The animator is enabled for that time only.
class AnimatorViewTransition final : public CoroutineViewTransition {
public:
    Ref<Platform::Animator> Animator;
    std::string State;

private:
    Step<> DoTransition() override;
};

/// Completes when every child that the container still has is in the given state. Stopping it completes it too.
class WaitForChildrenStateViewTransition final : public BaseViewTransition {
public:
    void OnFrame() override;

    void Execute() override;
    bool IsExecuting() const override { return Executing; }
    void Stop() override;

    Velmora::ViewController::ViewState ChildrenStateToReach = Velmora::ViewController::ViewState::None;

private:
    void OnChildrenStateChanged();
    bool HaveChildrenArrived() const;

    bool Executing = false;
    Ref<ViewContainerController> ContainerController;
    std::vector<Ref<Velmora::ViewController>> m_observed;
};

} // namespace Orvo::Velmora
