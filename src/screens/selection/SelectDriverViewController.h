// The choice of a rider from the roster that the menu put in the game state: one page a rider, with his team, bike and
// maker. Continue confirms him; a rider whose content is missing offers the roster's download instead, shows that it
// is being fetched, and offers Continue by itself once it has arrived; a rider not unlocked offers the unlock.
//
// The browsed rider and roster live in the local player's state, the confirmed ones in the menu's game state.
#pragma once

#include "core/events/PayloadEvents.h"
#include "ui/views/lists/ListViewController.h"

namespace Orvo::VKZ {

class DriverProfileDataController;
class PagedScrollController;
class VKZMainPlayerState;

class SelectDriverViewController final : public ViewContainerController {
public:
    /// The first snap, a frame after the set-up, once the pages have their places.
    void DelayedSnapToPage();
    void OnDriverFocused(BaseListItemViewController& page);
    void OnDriverSnapped(BaseListItemViewController& page);
    void OnDependenciesResolved();

    void OnNextPageButtonPressed();
    void OnPreviousPageButtonPressed();
    /// A confirm on the rider's page: the way that the footer offers for him, on, his maker's unlock or his download.
    void OnPageChosen();
    void OnContinueButtonPressed();
    void OnDownloadButtonPressed();
    void OnUnlockButtonPressed();

    Ref<PagedScrollController> ScrollSnapController;
    Ref<SceneObject> continueButtonRoot;
    Ref<SceneObject> downloadButtonRoot;
    Ref<SceneObject> downloadingLabelRoot;
    Ref<SceneObject> unlockButtonRoot;
    Asset<UIEvent> goForwardUiEvent;
    Asset<UIEvent> goToContentDownloadUiEvent;
    Asset<UIEvent> goToUnlockManufacturerUiEvent;

protected:
    void OnInit() override;
    void OnUnInit() override;

private:
    bool IsAvailable() const;
    void StopListening();
    /// The showroom, when the menu has one, shows the rider on show.
    void ShowInGarage() const;

    Ref<VKZMainPlayerState> playerState;
    Ref<DriverProfileDataController> profileController;
};

} // namespace Orvo::VKZ
