/*
 * Binds the choosers of the race rules to the settings, and adds what depends on the difficulty
 * and on the state of the race. Init fetches the settings, fills the choosers and subscribes;
 * Uninit must follow to take the subscriptions back. A change of difficulty goes into the
 * settings, and the lap counts are refreshed when difficultyChangedEvent is raised.
 */
#include "screens/setup/RaceSetupRulesWidget.h"

#include "career/menu/VKZMainGameState.h"
#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "race/events/CompositeRaceEvent.h"

namespace Orvo::VKZ {

REFLECT(RaceSetupRulesWidget, Component) {
    FIELD(intRuleChoosers);
    FIELD(objectIdRuleChoosers);
}

REFLECT(DifficultyRulesWidget, RaceSetupRulesWidget) {
    FIELD(numLapsChooser);
    FIELD(defaultNumLapsChoices);
    FIELD(simulativeNumLapsChoices);
    FIELD(difficultyChooserHandler);
    FIELD(simulativeDifficulty);
    FIELD(simulativeAssistDisableEvent);
    FIELD(difficultyChangedEvent);
    FIELD(driveAssistIntVariables);
    FIELD(driveAssistBoolVariables);
}

REFLECT(QuickRaceSetupRulesWidget, DifficultyRulesWidget) {
    FIELD(difficultyChooser);
    FIELD(skipQualificationChooser);
    FIELD(changeTrackButton);
}

REFLECT(ChampionshipSelectRulesWidget, DifficultyRulesWidget) {}

// Must succeed before any handler runs, as they write through the settings fetched here. The
// choosers in both lists must be set.
void RaceSetupRulesWidget::Init() {
    settings = PlayerDataSystem::GetContainer<SettingsData>();
    if (!settings)
        throw std::runtime_error(Describe() + ": there are no settings to bind the rules to");
    for (const Ref<IntChooserHandler>& chooser : intRuleChoosers) {
        chooser->SetChooserValue(settings->GetValue<int>(chooser->ValueId));
        chooser->OnChooserValueChange.Add(this, &RaceSetupRulesWidget::OnIntRuleChanged);
    }
    for (const Ref<ObjectIdChooserHandler>& chooser : objectIdRuleChoosers) {
        chooser->SetChooserValue(settings->GetValue<ObjectId>(chooser->ValueId));
        chooser->OnChooserValueChange.Add(this, &RaceSetupRulesWidget::OnObjectIdRuleChanged);
    }
}

void RaceSetupRulesWidget::Uninit() {
    for (const Ref<IntChooserHandler>& chooser : intRuleChoosers) {
        if (chooser)
            chooser->OnChooserValueChange.Remove(this, &RaceSetupRulesWidget::OnIntRuleChanged);
    }
    for (const Ref<ObjectIdChooserHandler>& chooser : objectIdRuleChoosers) {
        if (chooser)
            chooser->OnChooserValueChange.Remove(this, &RaceSetupRulesWidget::OnObjectIdRuleChanged);
    }
}

void RaceSetupRulesWidget::OnIntRuleChanged(IntChooserHandler& chooser) {
    settings->SetValue<int>(chooser.ValueId, chooser.GetChooserValue());
}

void RaceSetupRulesWidget::OnObjectIdRuleChanged(ObjectIdChooserHandler& chooser) {
    settings->SetValue<ObjectId>(chooser.ValueId, chooser.GetChooserValue());
}

// With no game state or no race the rules are free, and so they are once a race is completed. In
// between, they stay open only while qualifying is running or comes next.
bool DifficultyRulesWidget::IsEditable() {
    const Ref<VKZMainGameState> game = VKZMainGameState::Current();
    const std::shared_ptr<IRaceEvent> race = game ? game->RaceEvent : nullptr;
    return !race || race->GetState() == RaceEventState::Completed ||
           VKZRaceEventUtils::IsQualifyingInProgressOrNext(race);
}

void DifficultyRulesWidget::Init() {
    // The base goes first because UpdateDifficultyRelatedWidgets reads the settings it fetches.
    // That update in turn comes before the subscription, so filling in the difficulty does not
    // count as the player's choice.
    RaceSetupRulesWidget::Init();
    ShowEditable(IsEditable());
    UpdateDifficultyRelatedWidgets();
    difficultyChooserHandler->OnChooserValueChange.Add(this, &DifficultyRulesWidget::OnDifficultyValueChange);
    GameEvent::Register(difficultyChangedEvent, this, &DifficultyRulesWidget::OnDifficultySettingChanged);
}

void DifficultyRulesWidget::Uninit() {
    RaceSetupRulesWidget::Uninit();
    if (difficultyChooserHandler)
        difficultyChooserHandler->OnChooserValueChange.Remove(this, &DifficultyRulesWidget::OnDifficultyValueChange);
    // Without this the event would go on calling a widget that is no longer in use.
    GameEvent::Unregister(difficultyChangedEvent, this, &DifficultyRulesWidget::OnDifficultySettingChanged);
}

void DifficultyRulesWidget::UpdateDifficultyRelatedWidgets() {
    const ObjectId difficulty = settings->GetValue<ObjectId>(difficultyChooserHandler->ValueId);
    difficultyChooserHandler->SetChooserValue(difficulty);
    // Read before the list of choices is swapped, so that the stored count is what the chooser is
    // given afterwards, whatever the swap selects. With 5 laps stored, the chooser is asked for 5
    // again under the new list.
    const int laps = settings->GetValue<int>(numLapsChooser->ValueId);
    const bool simulative = simulativeDifficulty && difficulty == simulativeDifficulty->GetId();
    numLapsChooser->SetChoices(simulative ? simulativeNumLapsChoices : defaultNumLapsChoices);
    numLapsChooser->SetChooserValue(laps);
}

// Only stores the choice and raises the notice; the lap choices are left to
// OnDifficultySettingChanged, which also covers changes made outside this widget.
void DifficultyRulesWidget::OnDifficultyValueChange(ObjectIdChooserHandler& chooser) {
    settings->SetValue<ObjectId>(chooser.ValueId, chooser.GetChooserValue());
    if (!simulativeDifficulty || chooser.GetChooserValue() != simulativeDifficulty->GetId())
        return;
    const bool anyBool = std::ranges::any_of(driveAssistBoolVariables, [this](const auto& variable) {
        return variable && settings->GetValue<bool>(variable->Id());
    });
    // A graded aid is on from level 1 upwards; 0 means off. Variables that are not set are passed
    // over.
    const bool anyInt = std::ranges::any_of(driveAssistIntVariables, [this](const auto& variable) {
        return variable && settings->GetValue<int>(variable->Id()) > 0;
    });
    if (anyBool || anyInt)
        GameEvent::RaiseIfSet(simulativeAssistDisableEvent);
}

// The track button disappears altogether, while the choosers stay visible with their values and
// only stop reacting.
void QuickRaceSetupRulesWidget::ShowEditable(bool editable) {
    if (changeTrackButton)
        changeTrackButton->SetActive(editable);
    for (const Ref<ObjectIdChooserHandler>& chooser : {difficultyChooser, skipQualificationChooser}) {
        if (chooser)
            chooser->SetInteractable(editable);
    }
    if (numLapsChooser)
        numLapsChooser->SetInteractable(editable);
}

// Locks the base's own difficulty chooser, where the quick race's rules lock their separate
// difficultyChooser field.
void ChampionshipSelectRulesWidget::ShowEditable(bool editable) {
    if (numLapsChooser)
        numLapsChooser->SetInteractable(editable);
    if (difficultyChooserHandler)
        difficultyChooserHandler->SetInteractable(editable);
}

} // namespace Orvo::VKZ
