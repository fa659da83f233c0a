// The picture behind the menu's screens. A new picture cross-fades over the old one in FadeDuration seconds of real
// time, so that it goes on while the game is paused. At most one fade runs and one picture waits for it: a request
// made meanwhile replaces the waiting one, so quick changes come down to the newest.
#pragma once

#include "platform/ui/Canvas.h"
#include "platform/ui/drawing/Image.h"
#include "ui/views/ViewContainerController.h"

namespace Orvo::VKZ {

class BackgroundViewController final : public ViewContainerController {
public:
    /// The sprite is loaded first; a skipped transition then shows it at once and drops any fade and waiting picture.
    void SetImage(AssetReferenceSprite inSpriteReference, Color inColor, bool skipTransition);
    void SetCanvasOrder(int order);
    bool IsFading() const { return currentFade.IsRunning(); }

    Ref<UI::Canvas> Canvas;
    Ref<UI::Image> FrontView; ///< Drawn over BackView; the two swap after each fade.
    Ref<UI::Image> BackView;
    float FadeDuration = 0.6f; ///< Seconds of real time.

protected:
    void OnInit() override;

private:
    void OnSpriteLoaded(Asset<Sprite> sprite, Color color, bool skipTransition);
    Step<> CrossFade(Asset<Sprite> sprite, Color color);
    void PutBehind(UI::Image& image);

    Asset<Sprite> PendingSprite;
    Color PendingColor;
    bool hasPending = false;
    StepHandle currentFade;
};

} // namespace Orvo::VKZ
