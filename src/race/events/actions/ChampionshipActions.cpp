// The actions that set a race up from the selected championship, and those that keep the player's progress.
#include "career/championship/ChampionshipDataController.h"
#include "career/profile/DriverProfileDataController.h"
#include "core/game/cast/VKZMainGameState.h"
#include "core/game/db/VKZGameDBSystem.h"
#include "platform/fsm/InstantActions.h"
#include "race/events/RaceGridSystem.h"

namespace Orvo::VKZ {
namespace {

// The controller is not checked for null, so it must exist before the actions that use it run.
ChampionshipDataController& Championships() {
    return *ChampionshipDataController::Get();
}

// Looked up anew on each call, so it follows a change of the selected championship.
const VKZDBChampionshipWeekendsTable& SelectedWeekends() {
    return *GameDBSystem::Instance()->GetChampionshipWeekendsTable(
        Championships().SelectedChampionshipWeekendsTableId());
}

// Where the championship goes on, worked out from the saved last weekend and step at the moment of
// construction. Build a new one after the progress changes.
struct NextStep {
    NextStep() {
        const auto [weekend, step] = SelectedWeekends().GetStepAfter(
            Championships().SelectedChampionshipLastWeekendId(), Championships().SelectedChampionshipLastStepId());
        Weekend = weekend;
        // The position is kept and not the step, since callers test it for 0 and use it to skip
        // the steps already ridden. If the second step of a weekend comes next, Index is 1.
        Index = weekend->GetStepIndexById(step->Id);
    }

    Asset<VKZDBChampionshipWeekend> Weekend;
    int Index;
};

// Keeps the order of the ids, because a driver's place in the list is the starting place. IdsOf is
// the reverse, and saved grids go through both.
DriverGrid DriversOf(const Championship::Grid& ids) {
    DriverGrid grid;
    for (const ObjectId id : ids.value())
        grid.push_back(GameDBSystem::Instance()->GetDriver(id));
    return grid;
}

std::vector<ObjectId> IdsOf(const DriverGrid& grid) {
    std::vector<ObjectId> ids;
    for (const Asset<DBDriver>& driver : grid)
        ids.push_back(driver->Id);
    return ids;
}

} // namespace

/// A weekend begins in the roster's order, and goes on from the grids that its last step left.
class SetChampionshipRaceGridsFsmAction final : public InstantAction {
public:
    void Run() override {
        RaceGridSystem& grids = *RaceGridSystem::Instance();
        // Above 0, the weekend is under way, and the grids are those that
        // ChampionshipSaveRaceGridsFsmAction stored.
        if (NextStep().Index > 0) {
            grids.MainGrid = DriversOf(Championships().SelectedChampionshipMainGrid());
            grids.NextStepGrid = DriversOf(Championships().SelectedChampionshipNextStepGrid());
        } else {
            grids.MainGrid = GameDBSystem::Instance()->GetRoster(Championships().SelectedChampionshipRosterId())->Items;
            // Both grids start out equal; the grid operations of the weekend's steps may then make
            // them differ.
            grids.NextStepGrid = grids.MainGrid;
        }
    }
};

REFLECT(SetChampionshipRaceGridsFsmAction, InstantAction) {}

class ChampionshipSaveRaceGridsFsmAction final : public InstantAction {
public:
    // Stores both grids, since both are read back when the weekend goes on. It has to run after
    // RaceGridSystem has applied the finished step's operations, or the order from before that
    // race is saved.
    void Run() override {
        Championships().SetSelectedChampionshipMainGrid(IdsOf(RaceGridSystem::Instance()->MainGrid));
        Championships().SetSelectedChampionshipNextStepGrid(IdsOf(RaceGridSystem::Instance()->NextStepGrid));
    }
};

REFLECT(ChampionshipSaveRaceGridsFsmAction, InstantAction) {}

/// Makes one series of what is left of the weekend, and queues each step's grid operations.
class SetChampionshipRaceConfigurationFsmAction final : public InstantAction {
public:
    void Run() override {
        const GameDBSystem& database = *GameDBSystem::Instance();
        // Derived from the same saved progress as in SetChampionshipRaceGridsFsmAction, so the
        // grids and the series agree on the step as long as no progress is saved between the two
        // actions.
        const NextStep next;

        const auto series = MakeAsset<DBCompositeRaceGameModeConf>();
        series->StartingGridId = ObjectId::Invalid;
        const auto configuration = MakeAsset<VKZDynamicRaceConfiguration>();
        auto& operations = RaceGridSystem::Instance()->StepOperations;
        // Entries left from an earlier series would otherwise be applied to the races of this one.
        operations.clear();
        // With 4 steps and Index 1, three races are queued. Each pass adds one entry to Confs, to
        // StepOperations and to StepConditions, so the same position in all three means the same
        // race. At least one step must remain, because at(0) below throws on an empty list.
        for (const auto& step : next.Weekend->StepsList | std::views::drop(next.Index)) {
            series->Confs.push_back(step->GameModeConf);
            // Added even when the step has no operations, as RaceGridSystem removes one entry
            // after each race.
            operations.push_back(step->RaceGridOperations);
            // A step that leaves its weather or time of day unset gets the database's "Sunny" or
            // "Default" entry, each independently of the other.
            configuration->StepConditions.push_back(
                {.Weather = step->Weather ? step->Weather : database.GetWeather(ObjectId("Sunny")),
                 .TimeOfDay = step->TimeOfDay ? step->TimeOfDay : database.GetTimeOfDay(ObjectId("Default"))});
        }

        configuration->GameModeConf = series;
        configuration->TrackConf = next.Weekend->Track;
        // What the series begins with, for those that read the configuration and not its races.
        configuration->Weather = configuration->StepConditions.at(0).Weather;
        configuration->TimeOfDay = configuration->StepConditions.at(0).TimeOfDay;
        // With bounds of 0 and 1, the interpolation in RaceGridSystem::MakePersonality gives a
        // driver's BaseSkill unchanged: 0.7 stays 0.7. The other bounds keep their defaults.
        configuration->AIConstraints =
            std::make_shared<DBAiConstraints>(DBAiConstraints{.MinSkill = 0.0f, .MaxSkill = 1.0f});

        // Needs the menu's game state to be current. It receives the configuration only once that
        // is complete.
        VKZMainGameState& menu = *VKZMainGameState::Current();
        menu.RaceConfParameters = configuration;
        menu.CurrentDriver = database.GetDriver(Championships().SelectedChampionshipDriverId()).As<VKZDBDriver>();
    }
};

REFLECT(SetChampionshipRaceConfigurationFsmAction, InstantAction) {}

/// Whether the step that the player completed last was the last of the last weekend.
class IsChampionshipLastRaceFsmAction final : public QuestionAction {
public:
    bool Holds() const override {
        const VKZDBChampionshipWeekendsTable& weekends = SelectedWeekends();
        // A negative index becomes 0, so that GetItemAt gets a usable position and the first
        // weekend stands in.
        const int weekendIndex = std::max(0, weekends.GetIndex(Championships().SelectedChampionshipLastWeekendId()));
        const VKZDBChampionshipWeekend& weekend = *weekends.GetItemAt(weekendIndex);
        const int stepIndex = std::max(0, weekend.GetStepIndexById(Championships().SelectedChampionshipLastStepId()));
        // Both must be at the end. With 3 weekends, the last of 2 steps, this holds only at
        // weekend index 2 and step index 1; the last step of an earlier weekend does not count.
        return weekendIndex >= weekends.GetCount() - 1 && stepIndex >= std::ssize(weekend.StepsList) - 1;
    }
};

REFLECT(IsChampionshipLastRaceFsmAction, QuestionAction) {}

// Finishes as soon as it is entered, with one of two events according to the driver's profile.
class EvaluateTutorialCompletedFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        Finish(DriverProfileDataController::Get()->HasCompletedTutorial(ObjectId(tutorialId)) ? onSuccessEvent
                                                                                              : onFailEvent);
    }

    std::string tutorialId;
    FsmEvent onSuccessEvent;
    FsmEvent onFailEvent;
};

REFLECT(EvaluateTutorialCompletedFsmAction, FsmAction) {
    FIELD(tutorialId);
    FIELD(onSuccessEvent);
    FIELD(onFailEvent);
}

// Marks the tutorial in the same profile that EvaluateTutorialCompletedFsmAction asks, so both
// must be given the same id.
class SetTutorialCompletedFsmAction final : public InstantAction {
public:
    void Run() override { DriverProfileDataController::Get()->SetCompletedTutorial(ObjectId(tutorialId.Value())); }

    // Its value is read when the action runs, unlike the plain string in the evaluating action.
    FsmText tutorialId;
};

REFLECT(SetTutorialCompletedFsmAction, InstantAction) {
    FIELD(tutorialId);
}

} // namespace Orvo::VKZ
