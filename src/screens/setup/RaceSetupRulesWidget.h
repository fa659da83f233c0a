// The rules of the next race beside its summary: choosers bound to the settings that the race set-up reads. A chooser
// is given its stored value first and listened to afterwards, so showing the rules writes nothing; every later change
// is stored at once. The settings are the only store of the rules.
//
// The quick race's and the championship's rules add the simulative difficulty's own lap counts, a notice when it is
// chosen with driving aids on, and rules that cannot be changed while a race weekend is past its qualifying.
#pragma once

#include "core/events/PayloadEvents.h"
#include "core/settings/SettingsVariable.h"
#include "db/VKZOptionRecords.h"
#include "screens/widgets/ChooserHandlers.h"

namespace Orvo::Velmora {
class SettingsData;
}

namespace Orvo::VKZ {

class RaceSetupRulesWidget : public Component {
public:
    virtual void Init();
    virtual void Uninit();

    void OnIntRuleChanged(IntChooserHandler& chooser);
    void OnObjectIdRuleChanged(ObjectIdChooserHandler& chooser);

    std::vector<Ref<IntChooserHandler>> intRuleChoosers;
    std::vector<Ref<ObjectIdChooserHandler>> objectIdRuleChoosers;

protected:
    Ref<SettingsData> settings;
};

/// What the quick race's and the championship's rules share beyond the base: the difficulty and its lap counts.
class DifficultyRulesWidget : public RaceSetupRulesWidget {
public:
    void Init() override;
    void Uninit() override;

    void UpdateDifficultyRelatedWidgets();
    void OnDifficultyValueChange(ObjectIdChooserHandler& chooser);
    void OnDifficultySettingChanged(GameEvent&) { UpdateDifficultyRelatedWidgets(); }

    Ref<IntChooserHandler> numLapsChooser;
    std::vector<IntChooserHandler::Choice> defaultNumLapsChoices;
    std::vector<IntChooserHandler::Choice> simulativeNumLapsChoices;
    Ref<ObjectIdChooserHandler> difficultyChooserHandler;
    Asset<VKZDBDifficulty> simulativeDifficulty;
    Asset<UIEvent> simulativeAssistDisableEvent; ///< Optional.
    Asset<SettingChangedEvent> difficultyChangedEvent;
    std::vector<Asset<IntSettingsVariable>> driveAssistIntVariables;
    std::vector<Asset<BoolSettingsVariable>> driveAssistBoolVariables;

protected:
    /// Whether the rules may change: no race under way, or one past, or a weekend still at or before its qualifying.
    static bool IsEditable();
    /// Makes what may not change untouchable.
    virtual void ShowEditable(bool editable) = 0;
};

class QuickRaceSetupRulesWidget final : public DifficultyRulesWidget {
public:
    Ref<ObjectIdChooserHandler> difficultyChooser; ///< Its interactability follows the race's state.
    Ref<ObjectIdChooserHandler> skipQualificationChooser;
    Ref<SceneObject> changeTrackButton;

protected:
    void ShowEditable(bool editable) override;
};

class ChampionshipSelectRulesWidget final : public DifficultyRulesWidget {
protected:
    void ShowEditable(bool editable) override;
};

} // namespace Orvo::VKZ
