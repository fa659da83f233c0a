// The round of a championship that is next: a button for each stage of its weekend (the qualifying sessions together
// as one stage, then each race), the sessions of the chosen stage, the circuit, the player's place in the standings,
// the rules, and Start. Starting from the race stage skips the qualifying; from the qualifying stage it is ridden.
#pragma once

#include "core/events/GameEvent.h"
#include "core/settings/SettingsVariable.h"
#include "db/ChampionshipRecords.h"
#include "platform/ui/drawing/Image.h"
#include "ui/localization/LocalizedText.h"
#include "ui/views/ViewContainerController.h"

namespace Orvo::VKZ {

class ChampionshipDataController;
class ChampionshipSelectRulesWidget;
class ChampionshipRoundTopViewController;
class ChampionshipRoundBottomViewController;
class TrackInfoWidget;

class ChampionshipRoundViewController final : public ViewContainerController {
public:
    struct ChampionshipWeekendStage {
        bool IsSkippable = false; ///< The qualifying sessions, grouped.
        bool IsCurrent = false;   ///< It holds the step that is next.
        int CurrentStepIndex = 0; ///< Of that step within the stage; for the grouped stage only.
        std::vector<Asset<VKZDBChampionshipWeekendStep>> StepList;
    };
    using Stage = std::shared_ptr<ChampionshipWeekendStage>;

    void GenerateChampionshipWeekendList();
    void SetupTopView();
    void SetupBottomView();
    void OnStageSelected(Stage stage);
    void OnStartButtonPressed();
    void OnDownloadButtonPressed();
    void OnDependenciesResolved();

    Ref<BaseLocalizedLabel> RoundNameText;
    Ref<ChampionshipRoundTopViewController> TopViewController;
    Ref<ChampionshipRoundBottomViewController> BottomViewController;
    Asset<ObjectIdSettingsVariable> skipVariable;
    ObjectId dontSkipValue;
    ObjectId skipValue;
    Ref<SceneObject> startButtonRoot;
    Ref<SceneObject> downloadButtonRoot;
    Ref<SceneObject> downloadingLabelRoot;
    Asset<GameEvent> goForwardUiEvent;
    Asset<GameEvent> goToContentDownloadUiEvent;
    /// Start's label, which names what the chosen stage rides: the qualifying's text or the race's.
    Ref<BaseLocalizedLabel> startButtonText;
    ObjectId qualifyingStartTextId;
    ObjectId raceStartTextId;

    std::vector<Stage> ChampionshipWeekend;
    Asset<VKZDBChampionshipWeekend> DBWeekend;
    Asset<VKZDBChampionshipWeekendStep> DBWeekendStep;
    Stage CurrentStageSelected;

protected:
    void OnInit() override;
    void OnUnInit() override;

private:
    ObjectId TrackKey() const;
    void ShowStartText();

    Ref<ChampionshipDataController> dataController;
};

enum class ChampionshipButtonState { None, Selected, Deselected, Locked, Done };

/// A stage's button along the top of the round screen, whose look follows its state.
class ChampionshipStepButtonWidget final : public Component {
public:
    using ButtonEvent = Signal<ChampionshipStepButtonWidget&>;

    struct StateSpriteBindings {
        ChampionshipButtonState State = ChampionshipButtonState::None;
        AssetReferenceAtlasedSprite SpriteReference;
        Color TextColor = Color::White;
    };

    void OnWake() override { AddressablesHelper = std::make_unique<Velmora::AddressablesHelper>(); }
    void OnDestroy() override { AddressablesHelper.reset(); }

    void SetButtonState(ChampionshipButtonState state);
    /// The button's own press: a stage that is done or locked takes none.
    void OnButtonSelected();

    ButtonEvent Selected;
    ChampionshipRoundViewController::Stage Stage;
    Ref<UI::Graphic> hitbox;
    Ref<UI::Image> background;
    Ref<BaseLocalizedLabel> text;
    std::vector<StateSpriteBindings> stateSpriteBindings;
    std::unique_ptr<Velmora::AddressablesHelper> AddressablesHelper;
    const StateSpriteBindings* Binding = nullptr;
    ChampionshipButtonState State = ChampionshipButtonState::None;
};

class ChampionshipRoundTopViewController final : public ViewController {
public:
    using ChampionshipStageEvent = Signal<ChampionshipRoundViewController::Stage>;

    void SetupChampionshipButtons();
    void OnChampionshipButtonSelected(ChampionshipStepButtonWidget& button);
    void SetDBWeekend(Asset<VKZDBChampionshipWeekend> weekend) { DBWeekend = std::move(weekend); }
    void SetChampionshipWeekendStatus(std::vector<ChampionshipRoundViewController::Stage> stages) {
        ChampionshipWeekend = std::move(stages);
    }

    ChampionshipStageEvent OnChampionshipStageSelected;
    std::vector<Ref<ChampionshipStepButtonWidget>> ChampionshipButtons;
    Ref<Transform> selectedLine;
    std::vector<ChampionshipRoundViewController::Stage> ChampionshipWeekend;
    Asset<VKZDBChampionshipWeekend> DBWeekend;
    Ref<ChampionshipStepButtonWidget> CurrentButtonSelected;

protected:
    void OnInit() override;
    void OnUnInit() override;

private:
    void MoveLineUnder(const ChampionshipStepButtonWidget& button);
};

class ChampionshipRoundBottomViewController final : public ViewController {
public:
    void SetupSubphases();
    void SetupRules();
    void SetCurrentStage(ChampionshipRoundViewController::Stage stage) { CurrentStage = std::move(stage); }
    void UpdateSubPhases();
    void SetDBWeekend(Asset<VKZDBChampionshipWeekend> weekend) { DBWeekend = std::move(weekend); }
    void OpenRules() {}
    /// The player's place in the standings, as shown: a dash before any race is scored.
    std::string PlayersPlace() const;

    Ref<UI::Label> CurrentLocalUserPositionText;
    Ref<Transform> SubPhasesContainer;
    Ref<TrackInfoWidget> trackInfo;
    Color DoneColor = Color::White;
    Color CurrentColor = Color::White;
    Color LockedColor = Color::White;
    Asset<Template> PhaseTextPrefab;
    Asset<Template> PhaseLinePrefab;
    Ref<ChampionshipSelectRulesWidget> rulesWidget;
    ChampionshipRoundViewController::Stage CurrentStage;
    Asset<VKZDBChampionshipWeekend> DBWeekend;

protected:
    void OnInit() override;
    void OnUnInit() override;

private:
    Ref<ChampionshipDataController> DataController;
};

/// The end of a championship: its layout says it all.
class ChampionshipEndViewController final : public ViewController {};

} // namespace Orvo::VKZ
