/*
 * Fades between two images, one always in front of the other. SetImage loads a sprite and passes
 * it to OnSpriteLoaded, which shows it at once, starts CrossFade, or parks it in PendingSprite and
 * PendingColor. CrossFade picks up a parked request itself before it ends, so a second fade never
 * has to be started beside it.
 */
#include "screens/shell/BackgroundViewController.h"

#include "platform/ui/drawing/Sprite.h"

namespace Orvo::VKZ {

REFLECT(BackgroundViewController, ViewContainerController) {
    FIELD(Canvas);
    FIELD(FrontView);
    FIELD(BackView);
    FIELD(FadeDuration);
}

void BackgroundViewController::OnInit() {
    ViewContainerController::OnInit();
    PutBehind(*BackView);
    FrontView->CrossFadeAlpha(0.0f, 0.0f);
    BackView->CrossFadeAlpha(0.0f, 0.0f);
}

void BackgroundViewController::SetImage(AssetReferenceSprite inSpriteReference, Color inColor, bool skipTransition) {
    const auto loaded = [this, inColor, skipTransition](const AssetReference& reference) {
        OnSpriteLoaded(reference.GetAsset<Sprite>(), inColor, skipTransition);
    };
    if (!GetAddressablesHelper().LoadSprite(inSpriteReference, {this, loaded}))
        OnSpriteLoaded(nullptr, inColor, skipTransition);
}

void BackgroundViewController::SetCanvasOrder(int order) {
    if (Canvas)
        Canvas->SortOrder = order;
}

void BackgroundViewController::OnSpriteLoaded(Asset<Sprite> sprite, Color color, bool skipTransition) {
    if (skipTransition) {
        currentFade.Stop();
        hasPending = false;
        PendingSprite = nullptr;
        FrontView->SetSprite(sprite);
        FrontView->CrossFadeColor(color, 0.0f, true);
        return;
    }
    if (currentFade.IsRunning()) {
        PendingSprite = std::move(sprite);
        PendingColor = color;
        hasPending = true;
        return;
    }
    currentFade = StartStep(CrossFade(std::move(sprite), color));
}

Step<> BackgroundViewController::CrossFade(Asset<Sprite> sprite, Color color) {
    for (;;) {
        BackView->SetSprite(sprite);
        BackView->CrossFadeColor(color, 0.0f, true);
        // The new picture already stands behind at its full colour; only the front one fades, and
        // so uncovers it.
        FrontView->CrossFadeAlpha(0.0f, FadeDuration);
        co_await WaitRealSeconds(FadeDuration);
        std::swap(FrontView, BackView);
        // After the swap the transparent image must go to the back, or the next sprite would cover
        // the old picture at once instead of being uncovered.
        PutBehind(*BackView);
        // If C and then D arrive during the fade to B, only D is left here, and the loop goes on
        // from B to D.
        if (!hasPending)
            co_return;
        hasPending = false;
        sprite = std::exchange(PendingSprite, nullptr);
        color = PendingColor;
    }
}

void BackgroundViewController::PutBehind(UI::Image& image) {
    image.Owner().SetSiblingIndex(0);
}

} // namespace Orvo::VKZ
