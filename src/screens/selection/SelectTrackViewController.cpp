/*
 * Moves CurrentTrack in the player's state with the browsed page and copies it to the game state
 * only when Continue goes through. OnInit has the pages shown, picks the circuit to open on and
 * sets the footer for it; DelayedSnapToPage then jumps to its page and subscribes to the slides.
 * The footer changes as a slide starts, not when it ends, since OnTrackFocused does both the move
 * and the buttons. While content is missing a listener waits for it, and its arrival brings up
 * Continue.
 */
#include "screens/selection/SelectTrackViewController.h"

#include "career/menu/VKZMainGameState.h"
#include "career/menu/VKZMainPlayerState.h"
#include "db/VKZGameDBSystem.h"
#include "platform/scene/DelayedCall.h"
#include "screens/selection/ContentGate.h"
#include "screens/selection/PagedScrollController.h"
#include "screens/selection/TrackInfoWidget.h"

namespace Orvo::VKZ {

REFLECT(SelectTrackViewController, ViewContainerController) {
    FIELD(scrollSnapController);
    FIELD(goForwardUiEvent);
    FIELD(goToLeaderboardsUiEvent);
    FIELD(goToContentDownloadUiEvent);
    FIELD(continueButtonRoot);
    FIELD(downloadButtonRoot);
    FIELD(downloadingLabelRoot);
    METHOD(DelayedSnapToPage);
    METHOD(OnPageChosen);
    METHOD(OnContinueButtonPressed);
    METHOD(OnDownloadButtonPressed);
    METHOD(OnFastestLapsButtonPressed);
    METHOD(OnNextPageButtonPressed);
    METHOD(OnPreviousPageButtonPressed);
}

REFLECT(TrackPageItemViewController, BaseListItemViewController) {
    FIELD(trackInfoWidget);
}

void SelectTrackViewController::OnInit() {
    ViewContainerController::OnInit();
    playerState = VKZMainPlayerState::OfLocalHuman();
    // Comes first because PageAt below finds a page only once the pages have been made.
    ShowChild(scrollSnapController, true);
    if (!playerState->CurrentTrack) {
        const Ref<VKZMainGameState> game = VKZMainGameState::Current();
        playerState->CurrentTrack = game ? game->CurrentTrack : nullptr;
    }
    // With no circuit in either state, the first page's is taken: with none focused, Continue would have nothing to
    // confirm.
    if (!playerState->CurrentTrack) {
        if (const Ref<BaseListItemViewController> first = scrollSnapController->PageAt(0))
            playerState->CurrentTrack = first->GetData().As<VKZDBTrack>();
    }
    // Passes in the circuit already held, to set the footer and the listener without waiting for a
    // slide.
    OnTrackFocused(playerState->CurrentTrack);
    Invoke(*this, "DelayedSnapToPage", 0.0f);
}

void SelectTrackViewController::DelayedSnapToPage() {
    if (playerState->CurrentTrack) {
        const int index = GameDBSystem::Instance()->Tracks()->GetIndex(playerState->CurrentTrack->GetId());
        // The place in the track table serves as the page number. At -1 there is no such page, and
        // the control stays where it is.
        if (index != -1)
            scrollSnapController->SnapToPage(index, true);
    }
    // Subscribed after the jump, so events raised during it do not run the focus again. The cast
    // picks the overload that takes a page, and OnUnInit has to name the same one to remove it.
    scrollSnapController->StartedSnappingItem.Add(
        this, static_cast<void (SelectTrackViewController::*)(BaseListItemViewController&)>(
                  &SelectTrackViewController::OnTrackFocused));
}

void SelectTrackViewController::OnTrackFocused(BaseListItemViewController& page) {
    OnTrackFocused(page.GetData().As<VKZDBTrack>());
}

// The circuit comes by value because OnInit passes playerState->CurrentTrack itself: the parameter
// is a copy, so the field can be assigned from it. The old listener goes first, while CurrentTrack
// still gives its key.
void SelectTrackViewController::OnTrackFocused(Asset<VKZDBTrack> track) {
    StopListening();
    playerState->CurrentTrack = std::move(track);
    // With no circuit there is no key to ask about, and the buttons keep the state they had.
    if (!playerState->CurrentTrack)
        return;
    const ObjectId key = playerState->CurrentTrack->AddressablesDependencyKey;
    const bool missing = ContentGate::IsMissing(key);
    const bool resolving = ContentGate::IsResolving(key);
    // One of the three shows at a time: Continue when the content is there, the download when it
    // is missing and idle, the label when it is missing and on its way.
    ContentGate::ShowWayOn(continueButtonRoot, !missing, Id);
    ContentGate::Show(downloadButtonRoot, missing && !resolving);
    ContentGate::Show(downloadingLabelRoot, missing && resolving);
    if (missing)
        ContentGate::Listen(key, {this, &SelectTrackViewController::OnDependenciesResolved});
}

void SelectTrackViewController::OnDependenciesResolved() {
    // CurrentTrack is still the circuit that was listened for, because a change of focus drops the
    // old listener first. Continue can therefore be shown without asking again.
    StopListening();
    ContentGate::ShowWayOn(continueButtonRoot, true, Id);
    ContentGate::Show(downloadButtonRoot, false);
    ContentGate::Show(downloadingLabelRoot, false);
}

void SelectTrackViewController::OnPageChosen() {
    const Asset<VKZDBTrack>& track = playerState->CurrentTrack;
    const ObjectId key = track ? track->AddressablesDependencyKey : ObjectId();
    // With no circuit the empty key is never asked about: the confirm falls through to
    // OnContinueButtonPressed, which then returns without doing anything.
    if (track && ContentGate::IsMissing(key)) {
        if (!ContentGate::IsResolving(key))
            OnDownloadButtonPressed();
    } else {
        OnContinueButtonPressed();
    }
}

void SelectTrackViewController::OnContinueButtonPressed() {
    const Asset<VKZDBTrack>& track = playerState->CurrentTrack;
    // Repeats the footer's test at the press itself, so one that gets here while content is
    // missing neither confirms the circuit nor moves on.
    if (!track || ContentGate::IsMissing(track->AddressablesDependencyKey))
        return;
    if (const Ref<VKZMainGameState> game = VKZMainGameState::Current())
        game->CurrentTrack = track;
    GameEvent::RaiseIfSet(goForwardUiEvent);
}

void SelectTrackViewController::OnDownloadButtonPressed() {
    if (!playerState->CurrentTrack)
        return;
    // The circuit's own key is requested here, where the rider choice asks for its whole roster's.
    playerState->SelectedDownloadKey = playerState->CurrentTrack->AddressablesDependencyKey;
    GameEvent::RaiseIfSet(goToContentDownloadUiEvent);
}

void SelectTrackViewController::OnFastestLapsButtonPressed() {
    if (!playerState->CurrentTrack)
        return;
    // Stored before the event, so whoever answers it finds the board of the circuit in focus.
    playerState->SelectedLeaderboardId = playerState->CurrentTrack->LapTimeLeaderboardId;
    GameEvent::RaiseIfSet(goToLeaderboardsUiEvent);
}

void SelectTrackViewController::OnNextPageButtonPressed() {
    scrollSnapController->SnapNextPage();
}

void SelectTrackViewController::OnPreviousPageButtonPressed() {
    scrollSnapController->SnapPreviousPage();
}

void SelectTrackViewController::OnUnInit() {
    ViewContainerController::OnUnInit();
    StopListening();
    if (scrollSnapController) {
        scrollSnapController->StartedSnappingItem.Remove(
            this, static_cast<void (SelectTrackViewController::*)(BaseListItemViewController&)>(
                      &SelectTrackViewController::OnTrackFocused));
        // Hidden only after the handler is off, so an event raised while the pages close can no
        // longer move CurrentTrack.
        HideChild(scrollSnapController, true);
    }
}

void SelectTrackViewController::StopListening() {
    if (playerState && playerState->CurrentTrack)
        ContentGate::StopListening(playerState->CurrentTrack->AddressablesDependencyKey,
                                   {this, &SelectTrackViewController::OnDependenciesResolved});
}

void TrackPageItemViewController::Setup(Asset<IModel> model, int) {
    // Kept even when there is no widget to fill, since GetData is how the screen learns which
    // circuit a page stands for.
    track = model.As<VKZDBTrack>();
    if (!track)
        throw std::invalid_argument(Describe() + ": a circuit's page needs a circuit");
    if (trackInfoWidget)
        trackInfoWidget->Setup(track);
}

} // namespace Orvo::VKZ
