/*
 * Keeps the browsed rider in the player's state and copies him to the game state only when
 * Continue goes through. OnInit settles which roster and rider to open on and has the pages built;
 * DelayedSnapToPage makes the first snap and then subscribes to the slides. From there
 * OnDriverFocused moves CurrentDriver as a slide picks its target, and OnDriverSnapped sets the
 * footer and the showroom once it has settled. The content listener is found through
 * CurrentDriver's key, which ties its removal to the moment before CurrentDriver changes.
 */
#include "screens/selection/SelectDriverViewController.h"

#include "career/garage/Garage.h"
#include "career/menu/VKZMainGameState.h"
#include "career/menu/VKZMainPlayerState.h"
#include "career/profile/DriverProfileDataController.h"
#include "db/VKZGameDBSystem.h"
#include "platform/scene/DelayedCall.h"
#include "screens/selection/ContentGate.h"
#include "screens/selection/PagedScrollController.h"

namespace Orvo::VKZ {

REFLECT(SelectDriverViewController, ViewContainerController) {
    FIELD(ScrollSnapController);
    FIELD(continueButtonRoot);
    FIELD(downloadButtonRoot);
    FIELD(downloadingLabelRoot);
    FIELD(unlockButtonRoot);
    FIELD(goForwardUiEvent);
    FIELD(goToContentDownloadUiEvent);
    FIELD(goToUnlockManufacturerUiEvent);
    METHOD(DelayedSnapToPage);
    METHOD(OnNextPageButtonPressed);
    METHOD(OnPreviousPageButtonPressed);
    METHOD(OnPageChosen);
    METHOD(OnContinueButtonPressed);
    METHOD(OnDownloadButtonPressed);
    METHOD(OnUnlockButtonPressed);
}

void SelectDriverViewController::OnInit() {
    ViewContainerController::OnInit();
    playerState = VKZMainPlayerState::OfLocalHuman();
    profileController = DriverProfileDataController::Get();
    const Ref<VKZMainGameState> game = VKZMainGameState::Current();
    const Asset<DBDriverTable> confirmed = game ? game->CurrentRoster : nullptr;
    // The browsed pair survives only when it is complete and its roster is still the confirmed
    // one, so a newly chosen roster throws out the old rider. With no confirmed roster the pair is
    // reset at every set-up: the default roster is taken and the rider left empty, which opens the
    // first page.
    if (!playerState->CurrentDriver || !playerState->CurrentRoster ||
        playerState->CurrentRoster.Get() != confirmed.Get()) {
        // The player's state is made anew at each arrival in the menu, the game's keeps the rider confirmed last (the
        // profile's): the choice opens on him, not on the roster's first page.
        playerState->CurrentDriver = confirmed && game->CurrentDriver ? game->CurrentDriver : nullptr;
        playerState->CurrentRoster = confirmed ? confirmed.As<VKZDBRoster>() : GameDBSystem::Instance()->DefaultRoster;
    }
    // The source has to be in place before the pages are shown, because PagedScrollController
    // reads it only once, in its own OnInit.
    ScrollSnapController->DataSource = playerState->CurrentRoster;
    ShowChild(ScrollSnapController, true);
    Invoke(*this, "DelayedSnapToPage", 0.0f);
}

void SelectDriverViewController::DelayedSnapToPage() {
    const Asset<VKZDBRoster>& roster = playerState->CurrentRoster;
    const int found = playerState->CurrentDriver ? roster->GetItemIndex(playerState->CurrentDriver) : 0;
    // A place below zero becomes 0, so a rider who is not found in the roster opens the first page
    // instead of none.
    const int index = std::max(found, 0);
    ScrollSnapController->SnapToPage(index, true);
    if (const Ref<BaseListItemViewController> page = ScrollSnapController->PageAt(index)) {
        // Run by hand, and focus first, since the snap reads the CurrentDriver that the focus
        // sets. The subscriptions follow below, so events raised during the instant jump are not
        // handled a second time.
        OnDriverFocused(*page);
        OnDriverSnapped(*page);
    }
    ScrollSnapController->StartedSnappingItem.Add(this, &SelectDriverViewController::OnDriverFocused);
    ScrollSnapController->FinishedSnappingItem.Add(this, &SelectDriverViewController::OnDriverSnapped);
}

void SelectDriverViewController::OnDriverFocused(BaseListItemViewController& page) {
    // Must come before the rider changes. Afterwards the key would be the new rider's, and the old
    // listener would stay and set the footer for a rider no longer in focus.
    StopListening();
    playerState->CurrentDriver = page.GetData().As<VKZDBDriver>();
}

bool SelectDriverViewController::IsAvailable() const {
    const Asset<VKZDBDriver>& driver = playerState->CurrentDriver;
    // The default rider needs no profile; anyone else needs one that has him unlocked, so without
    // a profile only the default rider can be confirmed.
    return driver && (driver == GameDBSystem::Instance()->DefaultDriver ||
                      (profileController && profileController->IsDriverUnlocked(driver)));
}

// The page itself is not read, because the focus has already put its rider into CurrentDriver.
// Missing content outranks the lock: a locked rider with missing content gets the download button,
// or the label while it is being fetched, but no unlock. Once the content is there, a locked rider
// gets the unlock and an unlocked one gets Continue. The showroom is asked for him only in that
// case.
void SelectDriverViewController::OnDriverSnapped(BaseListItemViewController&) {
    if (!playerState->CurrentDriver)
        return;
    const ObjectId key = playerState->CurrentDriver->AddressablesDependencyKey;
    const bool missing = ContentGate::IsMissing(key);
    const bool resolving = ContentGate::IsResolving(key);
    const bool available = IsAvailable();
    ContentGate::ShowWayOn(continueButtonRoot, available && !missing, Id);
    ContentGate::Show(downloadButtonRoot, missing && !resolving);
    ContentGate::Show(downloadingLabelRoot, missing && resolving);
    if (missing) {
        ContentGate::Show(unlockButtonRoot, false);
        // Registered whether or not a fetch is running, so content that arrives later still
        // updates the footer without another slide.
        ContentGate::Listen(key, {this, &SelectDriverViewController::OnDependenciesResolved});
        return;
    }
    ContentGate::Show(unlockButtonRoot, !available && !resolving);
    ShowInGarage();
}

// Sets the footer as for content that is present, without asking again. The unlock button has to
// be decided here too, as the snap hid it while the content was missing.
void SelectDriverViewController::OnDependenciesResolved() {
    ShowInGarage();
    StopListening();
    const bool available = IsAvailable();
    ContentGate::ShowWayOn(continueButtonRoot, available, Id);
    ContentGate::Show(unlockButtonRoot, !available);
    ContentGate::Show(downloadButtonRoot, false);
    ContentGate::Show(downloadingLabelRoot, false);
}

// The listener stays until the focus moves to another rider, which OnDriverFocused hears: at either end of the list
// there is no other rider, and dropping it here would leave the downloading label up for good.
void SelectDriverViewController::OnNextPageButtonPressed() {
    ScrollSnapController->SnapNextPage();
}

void SelectDriverViewController::OnPreviousPageButtonPressed() {
    ScrollSnapController->SnapPreviousPage();
}

void SelectDriverViewController::OnPageChosen() {
    // By the rider's state rather than the footer's buttons, which follow only once a slide has ended.
    const Asset<VKZDBDriver>& driver = playerState->CurrentDriver;
    if (!driver)
        return;
    const ObjectId key = driver->AddressablesDependencyKey;
    // Same order as the footer: content first, then the lock, then the way on. While the content
    // is being fetched, a confirm does nothing.
    if (ContentGate::IsMissing(key)) {
        if (!ContentGate::IsResolving(key))
            OnDownloadButtonPressed();
    } else if (!IsAvailable()) {
        OnUnlockButtonPressed();
    } else {
        OnContinueButtonPressed();
    }
}

void SelectDriverViewController::OnContinueButtonPressed() {
    // The focus moves when a slide starts, but the buttons only when it ends: a rider in the middle of a slide may be
    // locked or not on the device.
    const Asset<VKZDBDriver>& driver = playerState->CurrentDriver;
    if (!driver || !IsAvailable() || ContentGate::IsMissing(driver->AddressablesDependencyKey))
        return;
    StopListening();
    // Roster and rider are confirmed together, before the event, so whoever answers it finds a
    // matching pair. OnInit later compares this roster with the browsed one to decide whether the
    // browsed rider still holds.
    if (const Ref<VKZMainGameState> game = VKZMainGameState::Current()) {
        game->CurrentRoster = playerState->CurrentRoster;
        game->CurrentDriver = driver;
    }
    GameEvent::RaiseIfSet(goForwardUiEvent);
}

void SelectDriverViewController::OnDownloadButtonPressed() {
    // The rider's own key decides whether a download is offered, but what is requested is the
    // whole roster's. It is stored before the event, for whoever answers it to read.
    playerState->SelectedDownloadKey = playerState->CurrentRoster->DependencyKey;
    GameEvent::RaiseIfSet(goToContentDownloadUiEvent);
}

void SelectDriverViewController::OnUnlockButtonPressed() {
    playerState->SelectedDriverToUnlock = playerState->CurrentDriver;
    GameEvent::RaiseIfSet(goToUnlockManufacturerUiEvent);
}

void SelectDriverViewController::OnUnInit() {
    ViewContainerController::OnUnInit();
    StopListening();
    if (ScrollSnapController) {
        ScrollSnapController->StartedSnappingItem.Remove(this, &SelectDriverViewController::OnDriverFocused);
        ScrollSnapController->FinishedSnappingItem.Remove(this, &SelectDriverViewController::OnDriverSnapped);
    }
}

void SelectDriverViewController::StopListening() {
    // With no state or no rider there is no key to look under, so nothing is done.
    if (playerState && playerState->CurrentDriver)
        ContentGate::StopListening(playerState->CurrentDriver->AddressablesDependencyKey,
                                   {this, &SelectDriverViewController::OnDependenciesResolved});
}

} // namespace Orvo::VKZ

namespace Orvo::VKZ {

void SelectDriverViewController::ShowInGarage() const {
    // The rider's page waits for the garage's LoadComplete with this same rider before it fades
    // his picture in.
    if (const Ref<Garage> garage = Garage::Instance())
        garage->SetDriver(playerState->CurrentDriver, false);
}

} // namespace Orvo::VKZ
