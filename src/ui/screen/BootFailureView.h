// Tells the player why the game could not start, and offers another try. It stands on no system and no player, since
// any step of the boot may be the one that failed. When a saved file stopped it, it also offers to keep that file
// aside and start its part of the data afresh. While it shows, the program would end as having failed.
#pragma once

#include "core/Namespaces.h"
#include "platform/fsm/FsmAction.h"
#include "platform/scene/Template.h"

namespace Platform::UI {
class Button;
class Label;
} // namespace Platform::UI

namespace Orvo::Velmora {

class BootFailureView final : public Component {
public:
    void Show(std::string_view failure, bool canSetAside);

    Ref<UI::Label> Reason;
    Ref<UI::Label> SaveFolder; ///< So that a damaged file can be found and moved away.
    Ref<UI::Button> RetryButton;
    Ref<UI::Button> QuitButton;
    Ref<UI::Button> SetAsideButton; ///< Shown with its hint only when a saved file can be set aside.
    Ref<SceneObject> SetAsideHint;
};

/// Shows the view for as long as the state lasts.
class ShowBootFailureFsmAction final : public FsmAction {
public:
    void OnEnter() override;
    void OnExit() override { Destroy(m_instance); }

    Asset<Template> View;
    FsmText Failure;
    FsmBool CanSetAside;
    FsmEvent RetryEvent;
    FsmEvent QuitEvent;
    FsmEvent SetAsideEvent;

private:
    Ref<SceneObject> m_instance;
};

} // namespace Orvo::Velmora
