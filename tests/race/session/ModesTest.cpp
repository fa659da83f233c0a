// Every kind of race on the shipped data, from the grid through its start procedure to its end, its results and back.
#include "db/ChampionshipRecords.h"
#include "platform/fsm/StateMachine.h"
#include "race/events/CompositeRaceEvent.h"
#include "race/events/RaceGridSystem.h"
#include "race/session/start/RollingStart.h"
#include "race/session/start/Semaphore.h"
#include "race/session/start/StartingGrid.h"
#include "support/game/RaceTest.h"
#include "vehicle/Vehicle.h"

#include <fmt/format.h>

namespace Orvo::VKZ {
namespace {

// Told apart by component: with Lights the game state carries a Semaphore, with Rolling a
// RollingStart. RunStart wants the expected one present and the other absent.
enum class StartProcedure { Lights, Rolling };
/// What the results hold: places, lap times, zero times for all, or nobody classified.
enum class Classification { Places, Times, Zeros, None };

// One row of the table at the end of EachModeTest. The rows are filled by position, so a field
// added or moved here has to be added or moved in each of them.
struct ModeCase {
    const char* Mode;
    StartProcedure Start;
    Classification Results;
    float Speed; ///< At which the player is carried from the start, in m/s.
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ModeCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const ModeCase& mode, std::ostream* out) {
    *out << mode.Mode;
}

class ModesTest : public RaceTest {
public:
    static float HumanSpeed() { return HumanBike()->GetVehicleDataProvider()->GetSpeed(); }

    /// Runs the start procedure, and checks that it is the one expected.
    void RunStart(StartProcedure start) {
        // Gathered during the wait, because once the race is on neither the speed before the start
        // nor the AI's part in it can be read any more.
        float fastest = 0.0f;
        bool ridByAI = false;
        std::vector<SemaphoreState> lights;
        const Ref<Semaphore> semaphore = State()->GetComponent<Semaphore>();
        if (semaphore) {
            // The handler below hears changes from now on, so the state already reached is noted
            // first. Otherwise a Show lit before this call would be missing from the list.
            lights.push_back(semaphore->CurrentSemaphoreState());
            semaphore->OnSemaphoreStatusChange.Add(State().Get(), [&](SemaphoreState lit) { lights.push_back(lit); });
        }
        // The condition doubles as the sampler: it takes its readings at every check until the
        // state machine reaches Race, for 60 seconds at the longest.
        ASSERT_TRUE(RunUntil(
            [&] {
                // Sampled before the state is tested, so the reading at the moment of the start
                // counts too. A bike let go early under lights would push this over 0.5.
                fastest = std::max(fastest, HumanSpeed());
                ridByAI = ridByAI || Human()->PlayerState->IsAIControlled;
                return State()->State() == "Race";
            },
            60.0));
        if (semaphore)
            semaphore->OnSemaphoreStatusChange.RemoveAll(State().Get());
        // Both components are compared with the expectation, so a mode with both procedures, or
        // with neither, fails as well.
        EXPECT_EQ(static_cast<bool>(semaphore), start == StartProcedure::Lights);
        EXPECT_EQ(static_cast<bool>(State()->GetComponent<RollingStart>()), start == StartProcedure::Rolling);
        if (start == StartProcedure::Lights) {
            EXPECT_LT(fastest, 0.5f) << "held on the grid until the lights are out";
            // A superset check ignores order and repeats and allows further states; what matters
            // is that these three were seen.
            EXPECT_THAT(lights, testing::IsSupersetOf(
                                    {SemaphoreState::Show, SemaphoreState::Progress, SemaphoreState::ShutDown}));
        } else {
            EXPECT_TRUE(ridByAI) << "the AI rides the player's bike up to the hand-over";
            // 15 m/s is 54 km/h, far above anything a standing start would show at this moment.
            EXPECT_GT(HumanSpeed(), 15.0f) << "at speed over the line";
            EXPECT_EQ(State()->GetComponent<RollingStart>()->CurrentRollingStartState(), RollingStartState::Finished);
        }
        // For a rolling start this completes the proof of the hand-over: the AI was in control at
        // some check above and no longer is.
        EXPECT_FALSE(Human()->PlayerState->IsAIControlled) << "the player rides from the start";
    }

    // The kind of a result is told by its dynamic type, and a failed cast gives null, which the
    // checks below treat as a failure. A fatal ASSERT here leaves this function alone; the calling
    // test goes on to its next step.
    static void ExpectResults(Classification kind) {
        const RaceEventResults& results = Race()->GetResults();
        // Riders who are not classified have an entry too, so the counts must agree for every
        // kind, None included.
        ASSERT_EQ(results.size(), Race()->GetCompetitors().size());
        // A set drops duplicates: if four results named the riders A, B, B and C, it would hold
        // three ids and the comparison with the size would fail.
        std::set<ObjectId> ids;
        for (const auto& result : results) {
            ids.insert(result->Id);
            const auto time = std::dynamic_pointer_cast<TimeRaceEventResult>(result);
            const auto place = std::dynamic_pointer_cast<IntRaceEventResult>(result);
            switch (kind) {
            case Classification::Places: ASSERT_TRUE(place && place->Valid); break;
            case Classification::Times: ASSERT_TRUE(time && time->Valid && time->Value() > TimeSpan::Zero); break;
            // A zero time is still a valid result here, unlike None, where Valid itself is false.
            case Classification::Zeros: ASSERT_TRUE(time && time->Valid && time->Value() == TimeSpan::Zero); break;
            case Classification::None: EXPECT_FALSE(result->Valid); break;
            }
        }
        EXPECT_EQ(ids.size(), results.size()) << "each competitor once";
        if (kind == Classification::Places)
            for (int index = 0; index < std::ssize(results); ++index) {
                // Places count from 1 and the list is in order of place, so index 0 holds place 1.
                // The cast cannot give null here, since the loop above has already returned if one
                // did.
                EXPECT_EQ(std::dynamic_pointer_cast<IntRaceEventResult>(results[index])->Value(), index + 1);
                // Nobody behind the winner took less time than he did.
                const auto timed = std::dynamic_pointer_cast<LapsRaceEventResult>(results[index]);
                // At index 0 this is the same result as the one under test, so the first pass
                // proves it to be non-null before the later passes read its time.
                const auto winner = std::dynamic_pointer_cast<LapsRaceEventResult>(results.front());
                ASSERT_TRUE(timed && timed->RaceTime && winner->RaceTime) << index;
                EXPECT_GT(*winner->RaceTime, TimeSpan::Zero);
                EXPECT_GE(*timed->RaceTime, *winner->RaceTime) << index;
            }
        // Neighbours are compared from index 1 on, which is enough to show the whole list in
        // ascending order. Equal times are allowed, and a single result passes without a
        // comparison.
        if (kind == Classification::Times)
            for (int index = 1; index < std::ssize(results); ++index)
                EXPECT_LE(std::dynamic_pointer_cast<TimeRaceEventResult>(results[index - 1])->Value(),
                          std::dynamic_pointer_cast<TimeRaceEventResult>(results[index])->Value());
    }

    static void AcceptResults() { Human()->RequestAcceptRaceResults(""); }
};

// The parameter is added in a class of its own, so that ModesTest stays usable for the plain
// TEST_F cases further down.
class EachModeTest : public ModesTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(EachModeTest, RunsFromTheGridThroughItsStartToItsEndAndResultsAndBackToTheMenu) {
    const ModeCase& mode = GetParam();
    // Made before the race is entered, so that no raising of the event can be missed; the count is
    // read again at the very end.
    const EventCounter resultsReady("events/race_event#ResultsReady");
    GoToRace({.Mode = mode.Mode, .Riders = 3});
    // The bike is carried after the start and not before, because RunStart measures how fast it
    // moves on the grid.
    RunStart(mode.Start);
    Carry(HumanBike(), mode.Speed);

    RunUntilResults(400.0);
    ASSERT_TRUE(RunUntil([&] { return resultsReady.Count > 0; }));
    ExpectResults(mode.Results);
    // This copy keeps the event alive, so that its state can still be read once the menu is back.
    const std::shared_ptr<IRaceEvent> event = RaceGridSystem::GetCurrentIRaceEvent();
    AcceptResults();
    RunUntilMenu();
    EXPECT_EQ(event->GetState(), RaceEventState::Completed);
    // Counted over the whole run: neither accepting the results nor the return to the menu may
    // raise the event a second time.
    EXPECT_EQ(resultsReady.Count, 1);
}

// The endurance rider is carried below the minimum speed, so that the race ends when the budget is spent.
INSTANTIATE_TEST_SUITE_P(Modes, EachModeTest,
                         testing::Values(ModeCase{"QuickRace", StartProcedure::Lights, Classification::Places, 60.0f},
                                         ModeCase{"TimeAttack", StartProcedure::Rolling, Classification::Times, 60.0f},
                                         ModeCase{"Tutorial", StartProcedure::Lights, Classification::Zeros, 60.0f},
                                         ModeCase{"SpeedCamera", StartProcedure::Lights, Classification::None, 60.0f},
                                         ModeCase{"Endurance", StartProcedure::Lights, Classification::None, 25.0f},
                                         ModeCase{"Practice", StartProcedure::Lights, Classification::None, 60.0f},
                                         ModeCase{"Qualifying", StartProcedure::Rolling, Classification::None, 60.0f}),
                         [](const auto& info) { return std::string(info.param.Mode); });

// A state that waits for the start procedure, entered once the start is past, goes on at once.
TEST_F(ModesTest, AStartProcedureAlreadyPastGoesOnAtOnce) {
    // The action belongs to the start procedure of its mode: the semaphore one waits for ShutDown,
    // the other for the rolling start to end.
    for (const auto& [mode, action] : {std::pair{"QuickRace", "SemaphoreFSMAction: {UnlockState: ShutDown}"},
                                       std::pair{"TimeAttack", "RollingStartFsmAction: {}"}}) {
        GoToRace({.Mode = mode, .Riders = 1});
        RunUntilStart();
        // Doubled braces come out of fmt as single ones. The action is passed as an argument, so
        // its own braces are written once and left as they are.
        const Ref<StateMachine> machine = Spawn<StateMachine>(fmt::format(
            "StateMachine: {{Graph: {{start: Waiting, states: {{Waiting: {{actions: [{}], on: {{Finished: Done}}}}, "
            "Done: {{}}}}}}}}",
            action));
        RunFrames();
        // No further signal comes from a procedure that is over. An action that merely listened
        // for a change would leave the machine in Waiting.
        EXPECT_EQ(machine->ActiveState(), "Done") << mode;
        Destroy(machine->Owner());
        Human()->RequestQuitRace("");
        RunUntilMenu();
    }
}

// Drivers are listed in the order of the qualifying's results and again in the order of the race's
// grid, and the two lists must match. Both events of the weekend go through the same helpers, one
// with a rolling start and one with lights.
TEST_F(ModesTest, AWeekendsQualifyingOrdersTheGridOfItsRace) {
    // Sets the race up but stays in the menu, which leaves room to queue the step operations
    // before LeaveMenu.
    ConfigureRace({.Mode = "Weekend", .Riders = 4});
    // As the championship queues them: the qualifying's result orders both grids, and the race's passes them on.
    auto& operations = RaceGridSystem::Instance()->StepOperations;
    for (const char* step : {"Qualifying", "Race"})
        operations.push_back(Assets()
                                 .Load<VKZDBChampionshipWeekendStep>(std::string("database/championships#") + step)
                                 ->RaceGridOperations);
    // Held from here to the end, because the current race changes from the qualifying to the race
    // while the composite around them stays the same.
    const auto weekend = std::dynamic_pointer_cast<CompositeRaceEvent>(RaceGridSystem::GetCurrentIRaceEvent());
    ASSERT_TRUE(weekend);
    LeaveMenu();
    SkipIntro();

    RunStart(StartProcedure::Rolling);
    Carry(HumanBike(), 35.0f); // slower than all: the player, on pole here, starts the race from the back
    RunUntilResults();
    // The Qualifying mode run by itself classifies nobody, as the table above expects; inside a
    // weekend it has to give every rider a time.
    ExpectResults(Classification::Times);
    std::vector<Asset<DBDriver>> qualified;
    for (const auto& result : Race()->GetResults())
        qualified.push_back(Race()->GetCompetitor(result->Id)->Data->Driver);
    std::vector<Asset<DBDriver>> gridOfQualifying;
    for (const auto& competitor : Race()->GetCompetitors())
        gridOfQualifying.push_back(competitor->Data->Driver);
    // If qualifying had ended in the order it started, a grid that was never reordered would pass
    // the comparison below.
    EXPECT_NE(qualified, gridOfQualifying) << "so that the order shows";

    AcceptResults();
    RunUntilNextRace();
    EXPECT_EQ(weekend->CurrentEventIndex, 1);
    std::vector<Asset<DBDriver>> grid;
    for (const auto& competitor : Race()->GetCompetitors())
        grid.push_back(competitor->Data->Driver);
    EXPECT_EQ(grid, qualified);
    // Beyond the list of competitors, the bikes themselves must stand in that order, each within 2
    // m of the grid point with its index. This has to come before the start, which moves them.
    const std::vector<Ref<VKZBike>> bikes = Bikes();
    for (int slot = 0; slot < std::ssize(bikes); ++slot)
        EXPECT_LT(Math::Distance(bikes[slot]->GetTransform().Position(),
                                 Mode()->GetStartingGrid()->Points.at(slot)->Position()),
                  2.0f)
            << "slot " << slot;

    RunStart(StartProcedure::Lights);
    Carry(HumanBike(), 60.0f);
    RunUntilResults();
    ExpectResults(Classification::Places);
    AcceptResults();
    RunUntilMenu();
    // The composite must be completed once its second event is accepted.
    EXPECT_EQ(weekend->GetState(), RaceEventState::Completed);
}

} // namespace
} // namespace Orvo::VKZ
