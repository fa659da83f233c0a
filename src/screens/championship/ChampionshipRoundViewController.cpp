/*
 * Finds the step that follows the last one recorded for the selected championship, splits its
 * weekend into stages and runs the screen around the chosen stage. The round controller builds the
 * stage list and shares the same stage pointers with the top view, which pairs them with buttons,
 * and with the bottom view, which shows sessions, circuit and place. A press travels from button
 * to top view to round controller through signals, and reaches the bottom view as direct calls.
 * Both child views must have their data before they are shown, because their OnInit reads it.
 */
#include "screens/championship/ChampionshipRoundViewController.h"

#include "career/championship/ChampionshipDataController.h"
#include "career/menu/VKZMainPlayerState.h"
#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "db/VKZGameDBSystem.h"
#include "platform/ui/controls/Selectable.h"
#include "platform/ui/drawing/Sprite.h"
#include "screens/common/ScreenImages.h"
#include "screens/selection/ContentGate.h"
#include "screens/selection/TrackInfoWidget.h"
#include "screens/setup/RaceSetupRulesWidget.h"
#include "ui/views/UILog.h"

namespace Orvo::VKZ {

// What OnInit works out for itself, such as DBWeekend, ChampionshipWeekend and
// CurrentStageSelected, is left out of this list.
REFLECT(ChampionshipRoundViewController, ViewContainerController) {
    FIELD(RoundNameText);
    FIELD(TopViewController);
    FIELD(BottomViewController);
    FIELD(skipVariable);
    FIELD(dontSkipValue);
    FIELD(skipValue);
    FIELD(startButtonRoot);
    FIELD(downloadButtonRoot);
    FIELD(downloadingLabelRoot);
    FIELD(goForwardUiEvent);
    FIELD(goToContentDownloadUiEvent);
    FIELD(startButtonText);
    FIELD(qualifyingStartTextId);
    FIELD(raceStartTextId);
    METHOD(OnStartButtonPressed);
    METHOD(OnDownloadButtonPressed);
}

REFLECT_ENUM(ChampionshipButtonState, None, Selected, Deselected, Locked, Done);

REFLECT(ChampionshipStepButtonWidget::StateSpriteBindings) {
    FIELD(State);
    FIELD(SpriteReference);
    FIELD(TextColor);
}

REFLECT(ChampionshipStepButtonWidget, Component) {
    FIELD(hitbox);
    FIELD(background);
    FIELD(text);
    FIELD(stateSpriteBindings);
    METHOD(OnButtonSelected);
}

// The order of ChampionshipButtons matters: button i is given stage i, so the qualifying's button
// comes first and the races follow in step order.
REFLECT(ChampionshipRoundTopViewController, ViewController) {
    FIELD(ChampionshipButtons);
    FIELD(selectedLine);
}

REFLECT(ChampionshipRoundBottomViewController, ViewController) {
    FIELD(CurrentLocalUserPositionText);
    FIELD(SubPhasesContainer);
    FIELD(trackInfo);
    FIELD(DoneColor);
    FIELD(CurrentColor);
    FIELD(LockedColor);
    FIELD(PhaseTextPrefab);
    FIELD(PhaseLinePrefab);
    FIELD(rulesWidget);
}

REFLECT(ChampionshipEndViewController, ViewController) {}

namespace {

// Both OnInit methods that need championship data come through here, so past it their controller
// is set and a championship is selected; otherwise the exception ends the initialisation.
ChampionshipDataController& Championships(const Component& screen) {
    const Ref<ChampionshipDataController> championships = ChampionshipDataController::Get();
    if (!championships || !championships->SelectedChampionshipExists())
        throw std::runtime_error(screen.Describe() + ": no championship is selected");
    return *championships;
}

} // namespace

void ChampionshipRoundViewController::OnInit() {
    ViewContainerController::OnInit();
    dataController = &Championships(*this);
    const Asset<VKZDBChampionshipWeekendsTable> weekends =
        GameDBSystem::Instance()->GetChampionshipWeekendsTable(dataController->SelectedChampionshipWeekendsTableId());
    if (!weekends)
        throw std::runtime_error(Describe() + ": the selected championship has no weekends");
    // The weekend and step come from the last recorded ones, so nothing else has to store which
    // round is next. No weekend in the result means the season has no step left.
    const auto next = weekends->GetStepAfter(dataController->SelectedChampionshipLastWeekendId(),
                                             dataController->SelectedChampionshipLastStepId());
    DBWeekend = next.Weekend;
    DBWeekendStep = next.Step;
    if (!DBWeekend)
        throw std::runtime_error(Describe() + ": the selected championship has no step left to race");
    if (RoundNameText)
        RoundNameText->SetTextId(DBWeekend->LongNameId);

    // The order counts: this call sets CurrentStageSelected, which the bottom view and the start
    // text read, and fills the list that the top view takes.
    GenerateChampionshipWeekendList();
    SetupTopView();
    SetupBottomView();
    ShowStartText();

    const ObjectId key = TrackKey();
    const bool missing = ContentGate::IsMissing(key);
    const bool resolving = ContentGate::IsResolving(key);
    // Exactly one of the three roots is shown: Start when the content is there, the download
    // button when it is missing and idle, the label when it is missing and already resolving.
    ContentGate::Show(startButtonRoot, !missing);
    ContentGate::Show(downloadButtonRoot, missing && !resolving);
    ContentGate::Show(downloadingLabelRoot, missing && resolving);
    if (missing)
        ContentGate::Listen(key, {this, &ChampionshipRoundViewController::OnDependenciesResolved});
}

ObjectId ChampionshipRoundViewController::TrackKey() const {
    return DBWeekend && DBWeekend->Track ? DBWeekend->Track->AddressablesDependencyKey : ObjectId();
}

// Groups the first QualificationStagesQuantity steps into one stage and gives each later step its
// own. With 5 steps and a quantity of 3, steps 0 to 2 form the first stage and steps 3 and 4 one
// each, so 3 stages; if step 1 is next, the grouped stage is current with CurrentStepIndex 1.
void ChampionshipRoundViewController::GenerateChampionshipWeekendList() {
    ChampionshipWeekend.clear();
    const auto& steps = DBWeekend->StepsList;
    const int qualifying = DBWeekend->QualificationStagesQuantity;
    // Checked first because the loop below indexes steps up to the quantity. On failure the list
    // stays empty and no stage is chosen, which is why later methods test CurrentStageSelected for
    // null.
    if (static_cast<int>(steps.size()) < qualifying) {
        UILog::Error("DBWeekend.QualificationStagesQuantity > DBWeekend.StepsList.Count");
        return;
    }
    const auto grouped = std::make_shared<ChampionshipWeekendStage>();
    grouped->IsSkippable = true;
    for (int i = 0; i < qualifying; ++i) {
        grouped->StepList.push_back(steps[i]);
        if (steps[i] == DBWeekendStep) {
            grouped->IsCurrent = true;
            grouped->CurrentStepIndex = i;
            CurrentStageSelected = grouped;
        }
    }
    // Pushed even when the quantity is 0, so index 0 is the qualifying stage whatever the weekend
    // holds.
    ChampionshipWeekend.push_back(grouped);
    for (size_t i = qualifying; i < steps.size(); ++i) {
        const auto race = std::make_shared<ChampionshipWeekendStage>();
        race->StepList.push_back(steps[i]);
        race->IsCurrent = steps[i] == DBWeekendStep;
        if (race->IsCurrent)
            CurrentStageSelected = race;
        ChampionshipWeekend.push_back(race);
    }
}

void ChampionshipRoundViewController::SetupTopView() {
    TopViewController->SetChampionshipWeekendStatus(ChampionshipWeekend);
    TopViewController->SetDBWeekend(DBWeekend);
    // Selecting the current button during the top view's setup already raises this signal.
    // OnStageSelected then finds the stage it has and returns, so the bottom view is not touched
    // before SetupBottomView.
    TopViewController->OnChampionshipStageSelected.Add(this, &ChampionshipRoundViewController::OnStageSelected);
    ShowChild(TopViewController, true);
}

void ChampionshipRoundViewController::SetupBottomView() {
    BottomViewController->SetDBWeekend(DBWeekend);
    // Must precede ShowChild: the session labels are created in the bottom view's OnInit from the
    // stage set here, and later stage changes only show or hide them.
    BottomViewController->SetCurrentStage(CurrentStageSelected);
    ShowChild(BottomViewController, true);
    BottomViewController->UpdateSubPhases();
}

void ChampionshipRoundViewController::OnStageSelected(Stage stage) {
    // Stages are compared by pointer, so this works only while the views hold the very objects
    // that GenerateChampionshipWeekendList made.
    if (stage == CurrentStageSelected)
        return;
    CurrentStageSelected = stage;
    BottomViewController->SetCurrentStage(stage);
    BottomViewController->UpdateSubPhases();
    ShowStartText();
}

void ChampionshipRoundViewController::ShowStartText() {
    if (!startButtonText || !CurrentStageSelected)
        return;
    const ObjectId id = CurrentStageSelected->IsSkippable ? qualifyingStartTextId : raceStartTextId;
    if (!id.IsInvalid())
        startButtonText->SetTextId(id);
}

void ChampionshipRoundViewController::OnStartButtonPressed() {
    if (!CurrentStageSelected)
        return;
    // The choice is stored before the event is raised, so whoever handles the event can read it.
    // The grouped stage writes dontSkipValue and any race stage writes skipValue. Without a
    // settings container nothing is stored, but the event is still raised.
    if (const Ref<SettingsData> settings = PlayerDataSystem::GetContainer<SettingsData>())
        settings->SetValue<ObjectId>(skipVariable->Id(), CurrentStageSelected->IsSkippable ? dontSkipValue : skipValue);
    GameEvent::RaiseIfSet(goForwardUiEvent);
}

void ChampionshipRoundViewController::OnDownloadButtonPressed() {
    // The key is set before the event, so that it is in place when the download screen is asked
    // for.
    if (const Ref<VKZMainPlayerState> player = VKZMainPlayerState::OfLocalHuman())
        player->SelectedDownloadKey = TrackKey();
    GameEvent::RaiseIfSet(goToContentDownloadUiEvent);
}

void ChampionshipRoundViewController::OnDependenciesResolved() {
    ContentGate::StopListening(TrackKey(), {this, &ChampionshipRoundViewController::OnDependenciesResolved});
    ContentGate::Show(startButtonRoot, true);
    ContentGate::Show(downloadButtonRoot, false);
    ContentGate::Show(downloadingLabelRoot, false);
}

void ChampionshipRoundViewController::OnUnInit() {
    ViewContainerController::OnUnInit();
    // This also runs when the content was never missing, or after OnDependenciesResolved has
    // removed the listener, so StopListening gets calls with nothing to remove.
    if (DBWeekend && DBWeekend->Track)
        ContentGate::StopListening(TrackKey(), {this, &ChampionshipRoundViewController::OnDependenciesResolved});
    if (TopViewController)
        TopViewController->OnChampionshipStageSelected.Remove(this, &ChampionshipRoundViewController::OnStageSelected);
}

// Changes look, input and state together. A state with no entry in stateSpriteBindings leaves the
// button entirely as it was and raises nothing.
void ChampionshipStepButtonWidget::SetButtonState(ChampionshipButtonState state) {
    const auto found = std::ranges::find(stateSpriteBindings, state, &StateSpriteBindings::State);
    if (found == stateSpriteBindings.end())
        return;
    // Points into the vector itself, so stateSpriteBindings must not be resized or replaced while
    // Binding is in use.
    Binding = &*found;
    // Setting the same state again stops here, so pressing the selected button does not raise
    // Selected a second time.
    if (state == State)
        return;
    State = state;
    if (text)
        text->SetColor(Binding->TextColor);
    if (background)
        LoadIntoImage(*AddressablesHelper, *this, Binding->SpriteReference, background);
    // State is already updated when this is raised, so a handler sees the new one. The handler may
    // change another button to Deselected, which does not raise the signal and so cannot loop.
    if (state == ChampionshipButtonState::Selected)
        Selected.Raise(*this);
    if (hitbox)
        hitbox->BlocksPointer = state != ChampionshipButtonState::Locked && state != ChampionshipButtonState::Done;
    // Keys and pads must not reach what touches cannot.
    if (const Ref<UI::Selectable> control = GetComponent<UI::Selectable>())
        control->SetInteractable(state != ChampionshipButtonState::Locked && state != ChampionshipButtonState::Done);
}

void ChampionshipStepButtonWidget::OnButtonSelected() {
    if (!hitbox || hitbox->BlocksPointer)
        SetButtonState(ChampionshipButtonState::Selected);
}

void ChampionshipRoundTopViewController::OnInit() {
    SetupChampionshipButtons();
}

// Walks the stages in order and gives each button its state from its position relative to the
// current stage. With three stages, a current qualifying gives Selected, Deselected, Locked; a
// current first race gives Done, Selected, Locked.
void ChampionshipRoundTopViewController::SetupChampionshipButtons() {
    if (ChampionshipButtons.size() != ChampionshipWeekend.size()) {
        UILog::Error("ChampionshipButtons.Count != ChampionshipWeekend.Count");
        return;
    }
    bool afterCurrent = false;
    bool afterSkippableCurrent = false;
    for (size_t i = 0; i < ChampionshipButtons.size(); ++i) {
        ChampionshipStepButtonWidget& button = *ChampionshipButtons[i];
        const ChampionshipRoundViewController::Stage& stage = ChampionshipWeekend[i];
        // Subscribed before any state is set, so the current button's own notification is heard.
        button.Selected.Add(this, &ChampionshipRoundTopViewController::OnChampionshipButtonSelected);
        button.Stage = stage;
        if (stage->IsCurrent) {
            // The current stage's button becomes the selected one through its own notification, which finds no
            // button selected before it.
            button.SetButtonState(ChampionshipButtonState::Selected);
            // Repeated here because SetButtonState raises nothing if the button has no entry for
            // Selected or is already in that state.
            CurrentButtonSelected = &button;
            MoveLineUnder(button);
            afterCurrent = true;
            afterSkippableCurrent = stage->IsSkippable;
        } else if (afterSkippableCurrent) {
            // Only the first stage after a current qualifying is left open to a press, which is
            // what lets the player go straight to that race; the flag is then cleared so later
            // ones are locked.
            button.SetButtonState(ChampionshipButtonState::Deselected);
            afterSkippableCurrent = false;
        } else {
            button.SetButtonState(afterCurrent ? ChampionshipButtonState::Locked : ChampionshipButtonState::Done);
        }
    }
}

void ChampionshipRoundTopViewController::OnChampionshipButtonSelected(ChampionshipStepButtonWidget& button) {
    if (CurrentButtonSelected == &button)
        return;
    // The former button must leave Selected, or its next press would be ignored as no change of
    // state.
    if (CurrentButtonSelected)
        CurrentButtonSelected->SetButtonState(ChampionshipButtonState::Deselected);
    CurrentButtonSelected = &button;
    MoveLineUnder(button);
    OnChampionshipStageSelected.Raise(button.Stage);
}

void ChampionshipRoundTopViewController::MoveLineUnder(const ChampionshipStepButtonWidget& button) {
    if (!selectedLine)
        return;
    Vec3 position = selectedLine->Position();
    // Only x is taken from the button, so the line keeps its own height and depth.
    position.x = button.GetTransform().Position().x;
    selectedLine->SetPosition(position);
}

void ChampionshipRoundTopViewController::OnUnInit() {
    for (const Ref<ChampionshipStepButtonWidget>& button : ChampionshipButtons) {
        if (button)
            button->Selected.Remove(this, &ChampionshipRoundTopViewController::OnChampionshipButtonSelected);
    }
}

void ChampionshipRoundBottomViewController::OnInit() {
    DataController = &Championships(*this);
    SetupSubphases();
    if (trackInfo && DBWeekend && DBWeekend->Track)
        trackInfo->Setup(DBWeekend->Track);
    SetupRules();
}

void ChampionshipRoundBottomViewController::SetupSubphases() {
    // A stage of one step has no sessions to tell apart, so it gets no labels.
    if (!CurrentStage || CurrentStage->StepList.size() < 2 || !SubPhasesContainer)
        return;
    for (int i = 0; i < static_cast<int>(CurrentStage->StepList.size()); ++i) {
        // Lines go between labels, not before the first: 3 sessions get 2 lines.
        if (i > 0 && PhaseLinePrefab)
            PhaseLinePrefab->Instantiate(&SubPhasesContainer->Owner());
        if (!PhaseTextPrefab)
            continue;
        const Ref<SceneObject> label = PhaseTextPrefab->Instantiate(&SubPhasesContainer->Owner());
        if (const Ref<BaseLocalizedLabel> text =
                label ? label->GetComponentInChildren<BaseLocalizedLabel>() : nullptr) {
            text->SetTextId(CurrentStage->StepList[i]->LongNameId);
            const int current = CurrentStage->CurrentStepIndex;
            // With CurrentStepIndex 1 of 3 sessions, the first is drawn in DoneColor, the second
            // in CurrentColor and the third in LockedColor.
            text->SetColor(i == current ? CurrentColor : i < current ? DoneColor : LockedColor);
        }
    }
}

void ChampionshipRoundBottomViewController::UpdateSubPhases() {
    if (SubPhasesContainer)
        SubPhasesContainer->Owner().SetActive(CurrentStage && CurrentStage->StepList.size() > 1);
}

void ChampionshipRoundBottomViewController::SetupRules() {
    if (rulesWidget)
        rulesWidget->Init();
    if (CurrentLocalUserPositionText)
        CurrentLocalUserPositionText->SetText(PlayersPlace());
}

// Every race of a championship gives points to the riders at the front, so while no rider has any, none has been
// scored: the standings are the roster's order then, and the player has no place in them yet.
std::string ChampionshipRoundBottomViewController::PlayersPlace() const {
    const Championship::Leaderboard* standings = DataController->GetSelectedChampionshipDriversLeaderboard();
    const bool scored = standings && std::ranges::any_of(*standings, [](const Championship::LeaderboardEntry& entry) {
                            return entry.Points > 0;
                        });
    const int place =
        DataController->GetSelectedChampionshipDriverRanking(DataController->SelectedChampionshipDriverId());
    // A ranking of 3 reads "3" once any rider has points, and "-" while all have 0. Missing
    // standings or a ranking of 0 or less also give the dash.
    return scored && place > 0 ? std::to_string(place) : "-";
}

// Pairs with the Init call in SetupRules.
void ChampionshipRoundBottomViewController::OnUnInit() {
    if (rulesWidget)
        rulesWidget->Uninit();
}

} // namespace Orvo::VKZ
