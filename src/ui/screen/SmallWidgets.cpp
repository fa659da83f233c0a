// Components of a line or two, which only templates name.
#include "core/Namespaces.h"
#include "platform/animation/animator/Animator.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/drawing/Image.h"

namespace Orvo::Velmora {

/// Keeps the animator's parameter "IsOn" in step with a toggle.
class ToggleSetIsOnOnAnimator final : public Component {
public:
    void OnEnable() override {
        toggle->Changed.Add(this, &ToggleSetIsOnOnAnimator::Show);
        Show(toggle->IsOn);
    }
    void OnDisable() override {
        if (toggle)
            toggle->Changed.RemoveAll(this);
    }

    Ref<UI::Toggle> toggle;
    Ref<Animator> animator;

private:
    void Show(bool isOn) {
        static const ParameterId IsOn("IsOn");
        animator->SetBool(IsOn, isOn);
    }
};

REFLECT(ToggleSetIsOnOnAnimator, Component) {
    FIELD(toggle);
    FIELD(animator);
}

class UIInfoPanelToggler final : public Component {
public:
    void Toggle() { InfoPanel->SetActive(!InfoPanel->IsActiveSelf()); }

    Ref<SceneObject> InfoPanel;
};

REFLECT(UIInfoPanelToggler, Component) {
    FIELD(InfoPanel);
    METHOD(Toggle);
}

/// Lets the image take clicks on its transparent parts too.
class BtnConfigNoAlpha final : public Component {
public:
    void OnStart() override { btn->AlphaHitThreshold = 0.0f; }

    Ref<UI::Image> btn;
};

REFLECT(BtnConfigNoAlpha, Component) {
    FIELD(btn);
}

/// Turns the partly filled images of its object clockwise in real time, as a sign of work going on.
class Spinner final : public Component {
public:
    void OnStart() override { m_images = GetComponents<UI::Image>(); }
    void OnFrame() override {
        for (const Ref<UI::Image>& image : m_images)
            image->FillStart = static_cast<float>(std::fmod(Time::PreciseRealNow() * DegreesPerSecond, 360.0));
    }

    float DegreesPerSecond = 400.0f;

private:
    std::vector<Ref<UI::Image>> m_images;
};

REFLECT(Spinner, Component) {
    FIELD(DegreesPerSecond);
}

} // namespace Orvo::Velmora
