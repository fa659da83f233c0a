/*
 * Fills the two championship buttons when the screen opens, and routes a press either to the
 * championship or to the download of its roster. OnInit finds the next weekend from the player's
 * progression, Setup turns it into a round number, track and percentage, and ShowContentOf adds
 * the download state and waits for the content. A press goes through Choose, which leads to a
 * method that writes the selection into shared state and then raises an event, so the selection is
 * in place before the event goes out.
 */
#include "screens/championship/ChampionshipSelectionViewController.h"

#include "career/championship/ChampionshipDataController.h"
#include "career/menu/VKZMainGameState.h"
#include "career/menu/VKZMainPlayerState.h"
#include "screens/common/ScreenImages.h"
#include "screens/common/ScreenText.h"
#include "screens/selection/ContentGate.h"

namespace Orvo::VKZ {

REFLECT(ChampionshipTypeButton, Component) {
    FIELD(roundIndexText);
    FIELD(roundIndexPatternLocId);
    FIELD(roundNameText);
    FIELD(countryFlagImage);
    FIELD(percentageText);
    FIELD(downloadRoot);
    FIELD(downloadingRoot);
}

REFLECT(ChampionshipSelectionViewController, FocusKeepingViewController) {
    FIELD(lastButton);
    FIELD(lastWeekends);
    FIELD(lastRoster);
    FIELD(liveButton);
    FIELD(liveWeekends);
    FIELD(liveRoster);
    FIELD(goForwardUIEvent);
    FIELD(goToContentDownloadEvent);
    METHOD(OnLastButtonPressed);
    METHOD(OnLiveButtonPressed);
}

// When the step that follows belongs to the same weekend, that weekend is returned again, so a
// weekend counts as raced only once its last step is done.
Asset<VKZDBChampionshipWeekend> NextWeekend(const VKZDBChampionshipWeekendsTable& weekends, ObjectId lastWeekendId,
                                            ObjectId lastStepId) {
    return weekends.GetStepAfter(lastWeekendId, lastStepId).Weekend;
}

void ChampionshipTypeButton::Setup(const Asset<VKZDBChampionshipWeekendsTable>& weekends,
                                   const Asset<VKZDBChampionshipWeekend>& currentWeekend) {
    // After the season's last step there is no next weekend: the button shows the season as raced.
    const int count = weekends->GetCount();
    // The index is also the number of weekends already raced. In a table of 10, the first weekend
    // gives index 0, round 1 and 0%; the last gives 9, round 10 and 90%; no weekend gives 10,
    // which the minimum below holds at round 10 while the share reaches 100%.
    const int index = currentWeekend ? weekends->GetIndex(currentWeekend->GetId()) : count;
    if (roundIndexText)
        roundIndexText->SetText(FormatLocalized(roundIndexPatternLocId, std::min(index, count - 1) + 1));
    const Asset<VKZDBChampionshipWeekend> shown = currentWeekend ? currentWeekend : weekends->Items.back();
    const Asset<VKZDBTrack>& track = shown->Track;
    if (roundNameText && track)
        roundNameText->SetTextId(track->TrackName);
    if (percentageText)
        percentageText->SetText(Percent(count > 0 ? static_cast<double>(static_cast<float>(index) / count) : 0.0));
    // The helper is made in OnWake and released in OnDestroy, so Setup may run only between the
    // two. Without a track the name and flag keep what they had.
    if (track && track->Country)
        LoadIntoImage(*AddressablesHelper, *this, track->Country->Flag, countryFlagImage);
}

void ChampionshipTypeButton::ShowContentOf(ObjectId key) {
    // m_contentKey holds one key at a time, so the registration for the previous key has to end
    // before a new one replaces it.
    StopListening();
    const bool missing = ContentGate::IsMissing(key);
    const bool resolving = ContentGate::IsResolving(key);
    // At most one of the two roots is up, and neither when the content is present.
    ContentGate::Show(downloadRoot, missing && !resolving);
    ContentGate::Show(downloadingRoot, missing && resolving);
    if (missing) {
        m_contentKey = key;
        ContentGate::Listen(key, {this, &ChampionshipTypeButton::OnDependenciesResolved});
    }
}

void ChampionshipTypeButton::OnDependenciesResolved() {
    // The content arrives once, so the registration ends with the first call.
    StopListening();
    ContentGate::Show(downloadRoot, false);
    ContentGate::Show(downloadingRoot, false);
}

void ChampionshipTypeButton::OnDestroy() {
    // The registered handler points at this button and must not outlive it.
    StopListening();
    AddressablesHelper.reset();
}

void ChampionshipTypeButton::StopListening() {
    // An invalid key means that nothing is registered, which lets callers stop at any time, even
    // twice.
    if (m_contentKey.IsInvalid())
        return;
    ContentGate::StopListening(m_contentKey, {this, &ChampionshipTypeButton::OnDependenciesResolved});
    m_contentKey = ObjectId();
}

void ChampionshipSelectionViewController::OnInit() {
    const Ref<ChampionshipDataController> championships = ChampionshipDataController::Get();
    const auto setUp = [&](const Ref<ChampionshipTypeButton>& button, const Asset<VKZDBRoster>& roster,
                           const Asset<VKZDBChampionshipWeekendsTable>& weekends) {
        if (!button || !roster || !weekends)
            return;
        const std::shared_ptr<Championship> active =
            championships ? championships->GetActiveChampionship(*roster, *weekends) : nullptr;
        // No active championship and a finished one are different cases: the first shows the
        // table's first weekend at 0%, while the second passes no weekend, which Setup shows as
        // 100%.
        const Asset<VKZDBChampionshipWeekend> weekend =
            active
                ? NextWeekend(*weekends, active->PlayerProgression.LastWeekendId, active->PlayerProgression.LastStepId)
                : weekends->GetItemAt(0);
        button->Setup(weekends, weekend);
        button->ShowContentOf(roster->DependencyKey);
    };
    setUp(lastButton, lastRoster, lastWeekends);
    setUp(liveButton, liveRoster, liveWeekends);
}

void ChampionshipSelectionViewController::Choose(const Asset<VKZDBRoster>& roster,
                                                 const Asset<VKZDBChampionshipWeekendsTable>& weekends) {
    // Asked again at the press rather than taken from the button, since the content may have
    // arrived after the screen opened.
    if (ContentGate::IsMissing(roster->DependencyKey))
        GoToDownloadRoster(roster);
    else
        GoToChampionship(roster, weekends);
}

void ChampionshipSelectionViewController::GoToDownloadRoster(const Asset<VKZDBRoster>& roster) {
    // DownloadContentViewController reads this key when it opens, so it is set before the event.
    if (const Ref<VKZMainPlayerState> player = VKZMainPlayerState::OfLocalHuman())
        player->SelectedDownloadKey = roster->DependencyKey;
    GameEvent::RaiseIfSet(goToContentDownloadEvent);
}

void ChampionshipSelectionViewController::GoToChampionship(const Asset<VKZDBRoster>& roster,
                                                           const Asset<VKZDBChampionshipWeekendsTable>& weekends) {
    if (const Ref<VKZMainGameState> game = VKZMainGameState::Current()) {
        // Roster and weekends belong together and are replaced as a pair, before the event moves
        // the menu on.
        game->CurrentRoster = roster;
        game->CurrentChampionshipWeekends = weekends;
    }
    GameEvent::RaiseIfSet(goForwardUIEvent);
}

} // namespace Orvo::VKZ
