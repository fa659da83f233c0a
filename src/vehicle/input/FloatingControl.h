// The look of a touch control that jumps to where the thumb lands, and fades away when it is left alone.
#pragma once

#include "core/events/GameEvent.h"
#include "platform/ui/controls/Pointer.h"
#include "platform/ui/drawing/Graphic.h"

namespace Orvo::VKZ {

class FloatingControl final : public Component {
public:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnControlPressed(const UI::PointerEvent& event);
    void OnControlReleased() { FadeOutAfter(fadeOutDelay); }
    void FadeOut() { graphic->CrossFadeAlpha(0.0f, fadeDuration); }

    Ref<Transform> control;
    Ref<UI::Graphic> graphic;
    std::vector<Asset<GameEvent>> fadeEvents; ///< Each shows the control in its first place for a moment.
    float fadeDuration = 0.0f;
    float fadeOutDelay = 0.0f;

private:
    void FadeIn();
    void FadeOutAfter(float seconds);
    void PutBack(float alpha, float seconds);

    Vec2 originalPosition; ///< From the anchor, so that it holds before the first layout and in any window.
    float originalAlpha = 1.0f;
    StepHandle m_pendingFadeOut;
};

} // namespace Orvo::VKZ
