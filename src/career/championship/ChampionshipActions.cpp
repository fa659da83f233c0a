// The steps by which the menu and race flows run a championship: create, select, check and delete one, set a race up
// from it, score a race, move on a step, simulate the sessions that may be skipped, and dress the circuit for the
// weekend.
#include "career/championship/ChampionshipDataController.h"
#include "career/championship/SponsorSwitcher.h"
#include "career/menu/VKZMainGameState.h"
#include "career/profile/DriverProfileDataController.h"
#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "db/VKZGameDBSystem.h"
#include "platform/device/Log.h"
#include "platform/fsm/InstantActions.h"
#include "race/events/FakeRaceData.h"
#include "race/events/RaceGridSystem.h"
#include "race/track/TrackManager.h"

namespace Orvo::VKZ {
namespace {

// The controller must exist by the time a step runs, since the result of Get is dereferenced
// without a test.
ChampionshipDataController& Championships() {
    return *ChampionshipDataController::Get();
}

// Throws where the menu has no game state, so that the callers can use the reference without a
// test of their own. The choices held in the state may still be unset, and that is for the caller
// to know.
VKZMainGameState& Menu() {
    const Ref<VKZMainGameState> menu = VKZMainGameState::Current();
    if (!menu)
        throw MissingReference("The championship's steps need the menu's game state");
    return *menu;
}

/// None while no championship is selected, or when its table is not in the database.
Asset<VKZDBChampionshipWeekendsTable> SelectedWeekends() {
    return GameDBSystem::Instance()->GetChampionshipWeekendsTable(
        Championships().SelectedChampionshipWeekendsTableId());
}

/// The step to be played next, and its weekend; both none after the last step, or without a selection.
VKZDBChampionshipWeekendsTable::WeekendStep StepAfterProgress() {
    // The progress records the step completed last, so the step being played is the one after it.
    // That holds only until the progress is moved on: from then on the same call gives the
    // following step.
    const Asset<VKZDBChampionshipWeekendsTable> weekends = SelectedWeekends();
    if (!weekends || weekends->GetCount() == 0)
        return {};
    return weekends->GetStepAfter(Championships().SelectedChampionshipLastWeekendId(),
                                  Championships().SelectedChampionshipLastStepId());
}

// The strict form of StepAfterProgress, for steps that run only when a race is about to be set up.
// It dereferences the table, the weekend and the step, so there must be a selection with a step
// still to come. Index counts from 0 within the weekend.
struct NextStep {
    NextStep() {
        const auto [weekend, step] = SelectedWeekends()->GetStepAfter(
            Championships().SelectedChampionshipLastWeekendId(), Championships().SelectedChampionshipLastStepId());
        Weekend = weekend;
        Index = weekend->GetStepIndexById(step->Id);
    }

    Asset<VKZDBChampionshipWeekend> Weekend;
    int Index;
};

// Looks each id up in the database and keeps the order, which is the order of the grid. IdsOf is
// the way back; between them a grid can be stored with the championship as plain ids.
DriverGrid DriversOf(const Championship::Grid& ids) {
    DriverGrid grid;
    for (const ObjectId id : ids.value())
        grid.push_back(GameDBSystem::Instance()->GetDriver(id));
    return grid;
}

// Every entry must be a driver and not null, because its id is read at once.
std::vector<ObjectId> IdsOf(const DriverGrid& grid) {
    std::vector<ObjectId> ids;
    for (const Asset<DBDriver>& driver : grid)
        ids.push_back(driver->Id);
    return ids;
}

} // namespace

// Starts a championship from the menu's driver, roster and weekends, all three of which must have
// been chosen before.
class CreateChampionshipFsmAction final : public InstantAction {
protected:
    void Run() override {
        const VKZMainGameState& menu = Menu();
        Championships().CreateNewChampionship(*menu.CurrentDriver, *menu.CurrentRoster,
                                              *menu.CurrentChampionshipWeekends);
        // Selecting comes second, because the selection is made by roster and weekends and the new
        // championship has to be there to be found.
        Championships().SelectActiveChampionship(menu.CurrentRoster->Id, menu.CurrentChampionshipWeekends->Id);
    }
};

REFLECT(CreateChampionshipFsmAction, InstantAction) {}

// Goes back to a championship that was created earlier. The driver chosen in the menu plays no
// part in it: the roster and the weekends alone pick the championship.
class SelectGameStateChampionshipFsmAction final : public InstantAction {
protected:
    void Run() override {
        const VKZMainGameState& menu = Menu();
        Championships().SelectActiveChampionship(menu.CurrentRoster->Id, menu.CurrentChampionshipWeekends->Id);
    }
};

REFLECT(SelectGameStateChampionshipFsmAction, InstantAction) {}

// Asks with the same pair of roster and weekends by which SelectGameStateChampionshipFsmAction
// selects, so that a flow can choose between going on and creating a new one.
class GameStateChampionshipExistsFsmAction final : public QuestionAction {
protected:
    bool Holds() const override {
        const VKZMainGameState& menu = Menu();
        return Championships().GetActiveChampionship(*menu.CurrentRoster, *menu.CurrentChampionshipWeekends) != nullptr;
    }
};

REFLECT(GameStateChampionshipExistsFsmAction, QuestionAction) {}

/// Puts the selected championship's rider, roster and weekends into the menu's choices.
class AutoSelectChampionshipFSMAction final : public InstantAction {
protected:
    void Run() override {
        // Without a selection the menu keeps the choices it had, instead of having them
        // overwritten by failed lookups.
        if (!Championships().SelectedChampionshipExists())
            return;
        const GameDBSystem& database = *GameDBSystem::Instance();
        VKZMainGameState& menu = Menu();
        menu.CurrentDriver = database.GetDriver(Championships().SelectedChampionshipDriverId()).As<VKZDBDriver>();
        menu.CurrentRoster = database.GetRoster(Championships().SelectedChampionshipRosterId());
        menu.CurrentChampionshipWeekends = SelectedWeekends();
    }
};

REFLECT(AutoSelectChampionshipFSMAction, InstantAction) {}

class DeleteChampionshipFsmAction final : public InstantAction {
protected:
    void Run() override { Championships().DeleteSelectedChampionship(); }
};

REFLECT(DeleteChampionshipFsmAction, InstantAction) {}

/// Whether the profile's rider is the championship's. The event moves the machine on; the action does not finish.
class ChampionshipDriverCheckFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        const bool match =
            DriverProfileDataController::Get()->SelectedDriverId() == Championships().SelectedChampionshipDriverId();
        Send(match ? MatchEvent : MismatchEvent);
    }

    FsmEvent MatchEvent;
    FsmEvent MismatchEvent;
};

REFLECT(ChampionshipDriverCheckFsmAction, FsmAction) {
    FIELD(MatchEvent);
    FIELD(MismatchEvent);
}

// The reverse of AutoSelectChampionshipFSMAction in its target: the championship's driver and
// roster go to the profile, not to the menu. Afterwards ChampionshipDriverCheckFsmAction finds the
// two drivers equal.
class ChampionshipSelectDriverInProfileFsmAction final : public InstantAction {
protected:
    void Run() override {
        // The driver and the roster are dereferenced below, so it has to be settled first that
        // there is a championship to take their ids from.
        if (!Championships().SelectedChampionshipExists()) {
            Log::Warning("No championship is selected, so the profile keeps its rider");
            return;
        }
        const GameDBSystem& database = *GameDBSystem::Instance();
        DriverProfileDataController::Get()->SelectDriver(
            *database.GetDriver(Championships().SelectedChampionshipDriverId()),
            *database.GetRoster(Championships().SelectedChampionshipRosterId()));
    }
};

REFLECT(ChampionshipSelectDriverInProfileFsmAction, InstantAction) {}

/// Scores the race just run by the points of the step that was being played.
class ChampionshipApplyResultsFsmAction final : public InstantAction {
protected:
    // Has to run before ChampionshipProgressStepFsmAction. With step 1 recorded and step 2 just
    // raced, StepAfterProgress gives step 2 and its points; once the progress has moved on, it
    // would give the points of step 3. After the last step nothing is scored.
    void Run() override {
        const auto [weekend, step] = StepAfterProgress();
        if (!step)
            return;
        const std::shared_ptr<RaceEvent> race =
            RaceEventUtils::GetSingleRaceEvent(RaceGridSystem::GetCurrentIRaceEvent());
        // The drivers are listed in the order of the race's results, and that order is what the
        // points of the step are awarded by. Each result must belong to a competitor of the race.
        std::vector<Asset<DBDriver>> rankings;
        for (const auto& result : Require(race).GetResults())
            rankings.push_back(Require(race->GetCompetitor(result->Id)).Data->Driver);
        Championships().SelectedChampionshipAwardPoints(rankings, step->DriverPoints);
    }
};

REFLECT(ChampionshipApplyResultsFsmAction, InstantAction) {}

/// Moves the progress on by one step; reaching the last step of the last weekend completes the championship.
class ChampionshipProgressStepFsmAction final : public InstantAction {
protected:
    void Run() override {
        ChampionshipDataController& championships = Championships();
        const Asset<VKZDBChampionshipWeekendsTable> weekends = SelectedWeekends();
        // A completed championship has no step to go to.
        if (!weekends || weekends->GetCount() == 0 || championships.SelectedChampionshipCompleted())
            return;

        // A negative index, as for a progress that names no weekend yet, is raised to 0, the first
        // weekend. A step index of -1 then gives 0 below, so the first call records the first step
        // of the first weekend.
        const int w = weekends->GetIndex(championships.SelectedChampionshipLastWeekendId());
        const int s =
            weekends->GetItemAt(std::max(w, 0))->GetStepIndexById(championships.SelectedChampionshipLastStepId());
        int weekendIndex = std::max(w, 0);
        int stepIndex = s + 1;
        // In a weekend of three steps, s = 1 fails the test (1 >= 2) and leads to step 2 of the
        // same weekend, while s = 2 passes it and leads to step 0 of the next.
        if (s >= std::ssize(weekends->GetItemAt(weekendIndex)->StepsList) - 1) {
            weekendIndex = std::max(w, 0) + 1;
            stepIndex = 0;
        }
        if (weekendIndex >= weekends->GetCount()) {
            // Progress that already stands on the last step, as data from an older game may: nothing follows it.
            championships.SetSelectedChampionshipCompleted();
            return;
        }
        const VKZDBChampionshipWeekend& weekend = *weekends->GetItemAt(weekendIndex);
        // The weekend and the step are recorded as a pair, since a step's index is looked up
        // within the recorded weekend. The weekend needs at least one step.
        championships.SetSelectedChampionshipLastWeekendId(weekend.Id);
        championships.SetSelectedChampionshipLastStepId(weekend.StepsList.at(static_cast<size_t>(stepIndex))->Id);
        // Completion is set in the same call that records the final step. With two weekends, the
        // second of three steps, that is weekendIndex 1 and stepIndex 2.
        if (stepIndex == std::ssize(weekend.StepsList) - 1 && weekendIndex == weekends->GetCount() - 1)
            championships.SetSelectedChampionshipCompleted();
    }
};

REFLECT(ChampionshipProgressStepFsmAction, InstantAction) {}

/// Simulates the skippable sessions that come next, up to the weekend's last step, which is always raced.
class ChampionshipSkipStepsFsmAction final : public InstantAction {
public:
    // The setting whose value is the id of a difficulty in the database's difficulty table; the
    // simulated lap times depend on it.
    Asset<ObjectIdSettingsVariable> DifficultyVariable;

protected:
    void Run() override {
        const auto [weekend, first] = StepAfterProgress();
        if (!first)
            return;
        const GameDBSystem& database = *GameDBSystem::Instance();
        RaceGridSystem& grids = *RaceGridSystem::Instance();
        // The simulation works on copies of both grids. The shared grids and the championship are
        // written only at the end, after all the sessions have been run.
        DriverGrid mainGrid = grids.MainGrid;
        DriverGrid nextStepGrid = grids.NextStepGrid;
        const Asset<DBDriver> player = database.GetDriver(Championships().SelectedChampionshipDriverId());
        const Asset<VKZDBWeather> weather = first->Weather.As<VKZDBWeather>();
        const Asset<VKZDBDifficulty> difficulty = database.DifficultyTable()->GetItem(
            PlayerDataSystem::GetContainer<SettingsData>()->GetValue(DifficultyVariable));

        int index = weekend->GetStepIndexById(first->Id);
        std::optional<ObjectId> lastStep;
        // The step to be played next decides whether anything is skipped at all. When it must be
        // raced, the grids are still stored below, but the progress stays where it is.
        if (first->IsSkippable) {
            // The bound keeps the last step out of the loop. In a weekend of four steps with index
            // at 1 and steps 1 and 2 skippable, the loop simulates 1 and 2, then ends as 3 < 3 is
            // false; step 2 is recorded and step 3 is raced.
            while (index < std::ssize(weekend->StepsList) - 1) {
                const VKZDBChampionshipWeekendStep& step = *weekend->StepsList[static_cast<size_t>(index)];
                // Each session is ridden by the grid that the operations of the session before it
                // have left, so the sessions must be simulated in their order.
                DriverGrid results = Simulate(nextStepGrid, *weekend, weather, difficulty, player);
                // The operations receive both grids and the results by name, and what they do to
                // the grids carries over to the next round. A step without operations leaves the
                // grids unchanged.
                if (step.RaceGridOperations)
                    for (const auto& operation : step.RaceGridOperations->Items)
                        operation->Apply(mainGrid, nextStepGrid, results);
                lastStep = step.Id;
                ++index;
                // The step just reached must be raced by the player, so the simulation stops in
                // front of it.
                if (!weekend->StepsList[static_cast<size_t>(index)]->IsSkippable)
                    break;
            }
        }

        ChampionshipDataController& championships = Championships();
        // Only a simulated session moves the progress. Completion needs no test here, because a
        // weekend's last step is not simulated and so cannot be the one recorded.
        if (lastStep) {
            championships.SetSelectedChampionshipLastWeekendId(weekend->Id);
            championships.SetSelectedChampionshipLastStepId(*lastStep);
        }
        // The ids must be taken before the grids are moved into the grid system, which leaves the
        // local copies without their contents. Both places end up with the same grids.
        championships.SetSelectedChampionshipMainGrid(IdsOf(mainGrid));
        championships.SetSelectedChampionshipNextStepGrid(IdsOf(nextStepGrid));
        grids.MainGrid = std::move(mainGrid);
        grids.NextStepGrid = std::move(nextStepGrid);
    }

private:
    /// The grid ordered by simulated lap times, fastest first; the player, who did not ride, comes last.
    static DriverGrid Simulate(const DriverGrid& grid, const VKZDBChampionshipWeekend& weekend,
                               const Asset<VKZDBWeather>& weather, const Asset<VKZDBDifficulty>& difficulty,
                               const Asset<DBDriver>& player) {
        std::vector<std::pair<TimeSpan, Asset<DBDriver>>> timed;
        for (const Asset<DBDriver>& entrant : grid) {
            // Every entrant must be a VKZDBDriver, since its BaseSkill is read without a test.
            const Asset<VKZDBDriver> driver = entrant.As<VKZDBDriver>();
            timed.emplace_back(FakeRaceData::GetLapTime(weekend.Track, weather, driver, difficulty, driver->BaseSkill),
                               entrant);
        }
        // The key is a pair whose first part is false for everyone but the player, and false sorts
        // before true. With times of 60 for the player, 62 for A and 61 for B the order is B, A,
        // player. Being stable, the sort keeps the grid's order between equal times.
        std::ranges::stable_sort(timed, {},
                                 [&](const auto& entry) { return std::pair(entry.second == player, entry.first); });
        DriverGrid results;
        for (auto& [time, driver] : timed)
            results.push_back(std::move(driver));
        return results;
    }
};

REFLECT(ChampionshipSkipStepsFsmAction, InstantAction) {
    FIELD(DifficultyVariable);
}

/// Whether the weekend of the next step is locked. After the last step there is none, and so it is not.
class ChampionshipNextWeekendLockedFsmAction final : public QuestionAction {
protected:
    bool Holds() const override {
        const Asset<VKZDBChampionshipWeekend> weekend = StepAfterProgress().Weekend;
        return weekend && weekend->Locked;
    }
};

REFLECT(ChampionshipNextWeekendLockedFsmAction, QuestionAction) {}

// Dresses the circuit for the weekend of the next step. Once the last step of a weekend is
// recorded, that is already the following weekend, so the moment at which this runs decides whose
// sponsors are shown.
class ChampionshipReplaceSponsorFsmAction final : public InstantAction {
protected:
    void Run() override {
        const Asset<VKZDBChampionshipWeekend> weekend = StepAfterProgress().Weekend;
        const Ref<TrackManager> track = TrackManager::Instance();
        // The switcher is looked for on the object that carries the track manager, so the circuit
        // has to be loaded before this runs.
        const Ref<SponsorSwitcher> switcher = track ? track->Owner().GetComponent<SponsorSwitcher>() : nullptr;
        if (!weekend || !switcher) {
            Log::Warning("The circuit keeps its sponsors: no weekend follows, or the circuit has no sponsor switcher");
            return;
        }
        switcher->SwitchSponsors(weekend->SponsorObjectName);
    }
};

REFLECT(ChampionshipReplaceSponsorFsmAction, InstantAction) {}

/// A weekend begins in the roster's order, and goes on from the grids that its last step left.
class SetChampionshipRaceGridsFsmAction final : public InstantAction {
public:
    void Run() override {
        RaceGridSystem& grids = *RaceGridSystem::Instance();
        // An index above 0 means that the weekend has begun, so the stored grids belong to it. At
        // index 0 they are ignored, and both grids start as the roster's list.
        if (NextStep().Index > 0) {
            grids.MainGrid = DriversOf(Championships().SelectedChampionshipMainGrid());
            grids.NextStepGrid = DriversOf(Championships().SelectedChampionshipNextStepGrid());
        } else {
            grids.MainGrid = GameDBSystem::Instance()->GetRoster(Championships().SelectedChampionshipRosterId())->Items;
            grids.NextStepGrid = grids.MainGrid;
        }
    }
};

REFLECT(SetChampionshipRaceGridsFsmAction, InstantAction) {}

// Stores the grids that SetChampionshipRaceGridsFsmAction reads back when the next step is not the
// first of its weekend. It has to run after the grids have taken in the last session.
class ChampionshipSaveRaceGridsFsmAction final : public InstantAction {
public:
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
        const NextStep next;

        // Three lists are filled side by side: the series' races, the grid operations and the step
        // conditions. The same position in each belongs to the same step.
        const auto series = MakeAsset<DBCompositeRaceGameModeConf>();
        series->StartingGridId = ObjectId::Invalid;
        const auto configuration = MakeAsset<VKZDynamicRaceConfiguration>();
        auto& operations = RaceGridSystem::Instance()->StepOperations;
        // The list belongs to the shared grid system, so entries of an earlier series would push
        // the new ones out of line with their races.
        operations.clear();
        // Steps already completed are left out. With three steps and an Index of 1, steps 1 and 2
        // remain, and step 1 stands at position 0 of all three lists.
        for (const auto& step : next.Weekend->StepsList | std::views::drop(next.Index)) {
            series->Confs.push_back(step->GameModeConf);
            // Added even when the step has no operations, so that the positions keep matching.
            operations.push_back(step->RaceGridOperations);
            // A step may leave its weather or time of day unset; the database's "Sunny" and
            // "Default" then take their place.
            configuration->StepConditions.push_back(
                {.Weather = step->Weather ? step->Weather : database.GetWeather(ObjectId("Sunny")),
                 .TimeOfDay = step->TimeOfDay ? step->TimeOfDay : database.GetTimeOfDay(ObjectId("Default"))});
        }

        configuration->GameModeConf = series;
        configuration->TrackConf = next.Weekend->Track;
        // What the series begins with, for those that read the configuration and not its races.
        configuration->Weather = configuration->StepConditions.at(0).Weather;
        // Position 0 exists, because the next step itself is part of what is left of the weekend.
        configuration->TimeOfDay = configuration->StepConditions.at(0).TimeOfDay;
        configuration->AIConstraints =
            std::make_shared<DBAiConstraints>(DBAiConstraints{.MinSkill = 0.0f, .MaxSkill = 1.0f});

        VKZMainGameState& menu = *VKZMainGameState::Current();
        menu.RaceConfParameters = configuration;
        // The race is ridden by the championship's driver, whichever one the menu had chosen
        // before.
        menu.CurrentDriver = database.GetDriver(Championships().SelectedChampionshipDriverId()).As<VKZDBDriver>();
    }
};

REFLECT(SetChampionshipRaceConfigurationFsmAction, InstantAction) {}

/// Whether the step that the player completed last was the last of the last weekend.
class IsChampionshipLastRaceFsmAction final : public QuestionAction {
public:
    // Answers from the recorded weekend and step alone, so it is to be asked after the progress
    // has moved on, and with a championship selected. With three weekends, the last of two steps,
    // it holds at weekend index 2 and step index 1.
    bool Holds() const override {
        const VKZDBChampionshipWeekendsTable& weekends = *SelectedWeekends();
        const int weekendIndex = std::max(0, weekends.GetIndex(Championships().SelectedChampionshipLastWeekendId()));
        const VKZDBChampionshipWeekend& weekend = *weekends.GetItemAt(weekendIndex);
        const int stepIndex = std::max(0, weekend.GetStepIndexById(Championships().SelectedChampionshipLastStepId()));
        return weekendIndex >= weekends.GetCount() - 1 && stepIndex >= std::ssize(weekend.StepsList) - 1;
    }
};

REFLECT(IsChampionshipLastRaceFsmAction, QuestionAction) {}

} // namespace Orvo::VKZ
