// The loading screen's notice of a travel that failed: what could not be loaded, a way back to the fallback scene
// when there is one, and a way out. Until a travel fails it is hidden, and the screen only turns its wheel. Its legend
// of the riding controls is the pad's for a player who last used one, and the keyboard's otherwise.
#pragma once

#include "core/Namespaces.h"
#include "platform/scene/Component.h"

namespace Platform::UI {
class Button;
class Label;
} // namespace Platform::UI

namespace Orvo::Velmora {

class LoadingScreenView final : public Component {
public:
    void OnWake() override;

    Ref<SceneObject> Status; ///< The wheel and its word, hidden with the notice up.
    Ref<SceneObject> KeyControls;
    Ref<SceneObject> PadControls;
    Ref<SceneObject> FailureNotice;
    Ref<UI::Label> FailureReason;
    Ref<UI::Button> BackButton;
    Ref<UI::Button> QuitButton;

private:
    void ShowFailure(const std::string& failure);
    void GoBack();
    void Quit();
};

} // namespace Orvo::Velmora
