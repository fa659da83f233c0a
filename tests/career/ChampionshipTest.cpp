// The championship's steps as the menu's and the race's flows run them, on the shipped database.
#include "career/championship/ChampionshipDataController.h"
#include "career/championship/SponsorSwitcher.h"
#include "career/menu/VKZMainGameState.h"
#include "career/profile/DriverProfileDataController.h"
#include "db/VKZGameDBSystem.h"
#include "platform/fsm/StateMachine.h"
#include "race/events/CompositeRaceEvent.h"
#include "race/events/RaceGridSystem.h"
#include "support/game/RaceTest.h"

namespace Orvo::VKZ {
namespace {

// Puts one rider, roster and calendar into the menu's state, where the actions under test find
// what the player would have picked. Ask serves the actions that answer with an event, and
// Snapshot and Progress turn the championship into text that can be compared.
class ChampionshipTest : public RaceTest {
public:
    ChampionshipTest() {
        // The boot comes first, since both the database and the menu's state are dereferenced
        // right after it.
        BootToMenu();
        const GameDBSystem& database = *GameDBSystem::Instance();
        Menu().CurrentDriver = database.GetDriver(ObjectId("thornby")).As<VKZDBDriver>();
        Menu().CurrentRoster = database.GetRoster(ObjectId("world"));
        Menu().CurrentChampionshipWeekends = database.GetChampionshipWeekendsTable(ObjectId("world"));
    }

    static VKZMainGameState& Menu() { return *VKZMainGameState::Current(); }
    static ChampionshipDataController& Championships() { return *ChampionshipDataController::Get(); }
    static RaceGridSystem& Grids() { return *RaceGridSystem::Instance(); }

    /// The state that a question action sends the machine to: "Yes", "No", or "Asked" when it sent nothing.
    std::string Ask(std::string_view action, std::string_view yes = "TrueEvent", std::string_view no = "FalseEvent") {
        // The literal braces are doubled for fmt. With MatchEvent and MismatchEvent as the names,
        // the action line becomes "ChampionshipDriverCheckFsmAction: {MatchEvent: Yes,
        // MismatchEvent: No}", so the answer can be read from the state reached.
        const Ref<SceneObject> machine = Spawn(fmt::format(R"(
            StateMachine:
              Graph:
                start: Asked
                states:
                  Asked: {{actions: [{0}: {{{1}: Yes, {2}: No}}], on: {{Yes: Yes, No: No}}}}
                  Yes: {{}}
                  No: {{}})",
                                                           action, yes, no));
        RunFrames();
        // The name is copied into a string of its own before the machine is destroyed.
        std::string state(machine->GetComponent<StateMachine>()->ActiveState());
        machine->Destroy();
        return state;
    }

    /// What the flows can change of the selected championship.
    static std::string Snapshot() {
        // A championship has to be selected, because the pointer is dereferenced without a check.
        const Championship& championship = *Championships().Container()->Selected();
        std::string grids;
        // The main grid's riders come first and the next step's follow in the same list. A grid
        // that was never stored adds nothing to the text, just as an empty one.
        for (const auto& grid : {championship.MainGrid, championship.NextStepGrid})
            for (const ObjectId id : grid.value_or(std::vector<ObjectId>()))
                grids += id.GetName() + " ";
        return fmt::format("{} {} {} {}|{}", Progress(), championship.PlayerProgression.IsCompleted,
                           Championships().ActiveChampionshipsCount(), Championships().CompletedChampionshipsCount(),
                           grids);
    }

    /// "weekend/step" of the progress.
    static std::string Progress() {
        // Both parts name the step last done, not the one that comes next.
        return fmt::format("{}/{}", Championships().SelectedChampionshipLastWeekendId().GetName(),
                           Championships().SelectedChampionshipLastStepId().GetName());
    }
};

TEST_F(ChampionshipTest, ARiderStartsOneAChampionshipAndTheOlderOfTwoStaysSelected) {
    EXPECT_EQ(Ask("GameStateChampionshipExistsFsmAction"), "No");
    RunActions("[CreateChampionshipFsmAction: {}]");
    EXPECT_EQ(Ask("GameStateChampionshipExistsFsmAction"), "Yes");
    // The pointer is kept so that the selection can be compared by identity once a second
    // championship stands beside this one.
    const std::shared_ptr<Championship> first = Championships().Container()->Active.at(0);
    EXPECT_TRUE(first->Id.GetName().starts_with("Championship-0-"));
    EXPECT_EQ(Championships().SelectedChampionshipDriverId().GetName(), "thornby");

    RunActions("[CreateChampionshipFsmAction: {}]");
    EXPECT_TRUE(Championships().Container()->Active.at(1)->Id.GetName().starts_with("Championship-1-"));
    EXPECT_EQ(Championships().Container()->Selected(), first);

    // The profile's rider is not yet the championship's. The action that follows brings the
    // profile into line, roster included, and the same question is then answered the other way.
    EXPECT_EQ(Ask("ChampionshipDriverCheckFsmAction", "MatchEvent", "MismatchEvent"), "No");
    RunActions("[ChampionshipSelectDriverInProfileFsmAction: {}]");
    EXPECT_EQ(DriverProfileDataController::Get()->SelectedRosterId().GetName(), "world");
    EXPECT_EQ(Ask("ChampionshipDriverCheckFsmAction", "MatchEvent", "MismatchEvent"), "Yes");

    // The menu's rider is cleared so that the name found afterwards can come only from the
    // automatic selection.
    Menu().CurrentDriver = nullptr;
    RunActions("[AutoSelectChampionshipFSMAction: {}]");
    EXPECT_EQ(Menu().CurrentDriver->Id.GetName(), "thornby");

    // Two championships were active and the selected one goes, which leaves the second at index 0.
    // The selection does not move by itself; the action below has to move it there.
    RunActions("[DeleteChampionshipFsmAction: {}]");
    EXPECT_EQ(Championships().ActiveChampionshipsCount(), 1);
    EXPECT_TRUE(Championships().SelectedChampionshipExists()) << "a deleted championship stays selected";
    RunActions("[SelectGameStateChampionshipFsmAction: {}]");
    EXPECT_EQ(Championships().Container()->Selected(), Championships().Container()->Active.at(0));
}

TEST_F(ChampionshipTest, StepsGoOnToTheLastRaceWhichCompletesTheChampionshipAndNothingFollowsIt) {
    RunActions("[CreateChampionshipFsmAction: {}]");
    std::vector<std::string> visited;
    // The limit of ten ends the loop should the championship never complete. Three weekends of two
    // steps need six rounds.
    while (!Championships().SelectedChampionshipCompleted() && visited.size() < 10) {
        EXPECT_EQ(Ask("ChampionshipNextWeekendLockedFsmAction"), "No");
        RunActions("[ChampionshipProgressStepFsmAction: {}]");
        // Progress is read after the step, so the first entry is the first weekend's qualifying
        // and the sixth is the race that completes the championship.
        visited.push_back(Progress());
    }
    EXPECT_THAT(visited, testing::ElementsAre("aldmere/Qualifying", "aldmere/Race", "valcorra/Qualifying",
                                              "valcorra/Race", "skarven/Qualifying", "skarven/Race"));
    EXPECT_EQ(Championships().CompletedChampionshipsCount(), 1);

    // After the last race no step follows: each of these changes nothing and lets the flow go on.
    const std::string before = Snapshot();
    EXPECT_EQ(Ask("ChampionshipNextWeekendLockedFsmAction"), "No");
    // The grid is filled so that an action which wrongly stored it would change the snapshot.
    Grids().MainGrid = Menu().CurrentRoster->Items;
    RunActions("[ChampionshipProgressStepFsmAction: {}, ChampionshipSkipStepsFsmAction: {DifficultyVariable: "
               "settings/variables#Difficulty}, ChampionshipReplaceSponsorFsmAction: {}]");
    // Only the sponsor action has something to report when no weekend is left, and it does so
    // once, as a warning.
    EXPECT_EQ(TakeWarnings("The circuit keeps its sponsors"), 1);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(ChampionshipTest, SkippableSessionsAreSimulatedUpToTheRaceWithThePlayerLast) {
    RunActions("[CreateChampionshipFsmAction: {}]");
    // The actions take the grids from the grid system, so both are filled with the whole roster
    // before anything is simulated.
    Grids().MainGrid = Menu().CurrentRoster->Items;
    Grids().NextStepGrid = Grids().MainGrid;
    RunActions("[ChampionshipSkipStepsFsmAction: {DifficultyVariable: settings/variables#Difficulty}]");
    // The new championship had no progress. The skip moves it over the qualifying and stops there,
    // because the race comes next.
    EXPECT_EQ(Progress(), "aldmere/Qualifying");
    ASSERT_EQ(Grids().NextStepGrid.size(), Menu().CurrentRoster->Items.size());
    EXPECT_EQ(Grids().NextStepGrid.back()->Id.GetName(), "thornby") << "the player, who did not ride, starts last";
    // The simulated order also becomes the main grid, so the race starts from the same list that
    // was stored for the next step.
    EXPECT_EQ(Grids().MainGrid, Grids().NextStepGrid);
    const auto stored = Championships().SelectedChampionshipNextStepGrid();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->back().GetName(), "thornby");

    // The race itself is never simulated; the grids are stored all the same.
    Grids().NextStepGrid = Menu().CurrentRoster->Items;
    // Progress stays at the qualifying, and the grid that the championship stores is now the one
    // set just above.
    RunActions("[ChampionshipSkipStepsFsmAction: {DifficultyVariable: settings/variables#Difficulty}]");
    EXPECT_EQ(Progress(), "aldmere/Qualifying");
    EXPECT_EQ(Championships().SelectedChampionshipNextStepGrid()->front(), Menu().CurrentRoster->Items.front()->Id);
}

TEST_F(ChampionshipTest, ARaceScoresByTheStepsTableAndABrandOnlyForItsBestRider) {
    RunActions("[CreateChampionshipFsmAction: {}]");
    // Progress names the step last done, so the results below count for aldmere's race, whose
    // table gives 25, 20 and 16 points.
    Championships().SetSelectedChampionshipLastWeekendId(ObjectId("aldmere"));
    Championships().SetSelectedChampionshipLastStepId(ObjectId("Qualifying"));
    Championship& championship = *Championships().Container()->Selected();
    for (const Asset<DBDriver>& driver : Menu().CurrentRoster->Items) {
        championship.DriversLeaderboard.emplace_back(driver->Id);
        const ObjectId brand = driver.As<VKZDBDriver>()->GetVehicle()->Brand->Id;
        // Riders may share a brand, so it is looked up before it is added and the board keeps a
        // single entry for it.
        if (std::ranges::find(championship.BrandsLeaderboard, brand, &Championship::LeaderboardEntry::Id) ==
            championship.BrandsLeaderboard.end())
            championship.BrandsLeaderboard.emplace_back(brand);
    }

    // Varrani and Belcastri ride for the same maker; Kazemori for another.
    const auto race = std::make_shared<RaceEvent>();
    // The order of the names is the order of the finish, since the results are added in the same
    // loop.
    for (const char* id : {"belcastri", "varrani", "kazemori"}) {
        const auto data = std::make_shared<BaseCompetitorData>();
        data->Driver = GameDBSystem::Instance()->GetDriver(ObjectId(id));
        race->AddCompetitor(std::make_shared<RaceEventCompetitor>(ObjectId(id), data, true));
        const auto result = std::make_shared<RaceEventResult>();
        // The result bears the id of its competitor, which ties the place to the rider.
        result->Id = ObjectId(id);
        race->Results.push_back(result);
    }
    Menu().RaceEvent = race;
    RunActions("[ChampionshipApplyResultsFsmAction: {}]");

    // The id has to be on the board, because the entry found is read without a check.
    const auto points = [&](const Championship::Leaderboard& board, const char* id) {
        return std::ranges::find(board, ObjectId(id), &Championship::LeaderboardEntry::Id)->Points;
    };
    EXPECT_EQ(points(championship.DriversLeaderboard, "belcastri"), 25);
    EXPECT_EQ(points(championship.DriversLeaderboard, "varrani"), 20);
    EXPECT_EQ(points(championship.DriversLeaderboard, "kazemori"), 16);
    // The maker of the first two gets 25 and not 25 + 20 = 45. The other maker gets the 16 of its
    // rider's third place, not the 20 of a second brand.
    EXPECT_EQ(points(championship.BrandsLeaderboard, "valdoro"), 25);
    EXPECT_EQ(points(championship.BrandsLeaderboard, "okuzen"), 16);
    EXPECT_EQ(championship.DriversLeaderboard.front().Id.GetName(), "belcastri");
}

// Beyond the points, riders stand in the order in which they finished, not in that of the roster, which put the player
// above those who had beaten him; a brand stands by its best rider.
TEST_F(ChampionshipTest, RidersLevelOnPointsStandInTheOrderOfTheRace) {
    RunActions("[CreateChampionshipFsmAction: {}]");
    Championship& championship = *Championships().Container()->Selected();
    const GameDBSystem& database = *GameDBSystem::Instance();
    std::vector<Asset<DBDriver>> finish;
    for (const char* id : {"kazemori", "holvang", "thornby", "belcastri", "varrani"}) {
        finish.push_back(database.GetDriver(ObjectId(id)));
        championship.DriversLeaderboard.emplace_back(ObjectId(id));
    }
    // The board now begins as varrani, belcastri, thornby, holvang, kazemori. A sort that merely
    // kept the order of equal points would leave the four riders without points the wrong way
    // round.
    std::ranges::reverse(championship.DriversLeaderboard); // as the roster would have them
    for (const char* brand : {"valdoro", "corvane", "tervik", "okuzen"})
        championship.BrandsLeaderboard.emplace_back(ObjectId(brand));

    // Only the winner scores. The second and third get zero from the table and the last two get
    // nothing, so four riders are level and the finish alone can order them.
    const int points[] = {10, 0, 0}; // the last two beyond the table
    Championships().SelectedChampionshipAwardPoints(finish, points);
    const auto order = [](const Championship::Leaderboard& board) {
        std::string names;
        for (const Championship::LeaderboardEntry& entry : board)
            names += entry.Id.GetName() + " ";
        return names;
    };
    EXPECT_EQ(order(championship.DriversLeaderboard), "kazemori holvang thornby belcastri varrani ");
    // Okuzen leads with its 10 points. The other three have none, and valdoro comes last because
    // its better rider, belcastri, finished fourth.
    EXPECT_EQ(order(championship.BrandsLeaderboard), "okuzen tervik corvane valdoro ");
}

TEST_F(ChampionshipTest, AWeekendShowsOnlyItsSponsorsAndALockedOneIsReported) {
    const Ref<SceneObject> track = Spawn(R"(
        TrackManager: {}
        SponsorSwitcher: {}
        children:
          Aldmere: {}
          Valcorra: {})");
    const Ref<SponsorSwitcher> switcher = track->GetComponent<SponsorSwitcher>();
    // The objects are handed over directly, and their names are what a weekend's SponsorObjectName
    // is matched against.
    switcher->sponsorObjects = {track->FindChild("Aldmere"), track->FindChild("Valcorra")};

    // The reference edits the table that the game itself uses. Item 0 is the weekend that a
    // championship without progress rides next.
    auto& weekends = *GameDBSystem::Instance()->GetChampionshipWeekendsTable(ObjectId("world"));
    weekends.Items[0]->SponsorObjectName = "Valcorra";
    weekends.Items[0]->Locked = true;
    RunActions("[CreateChampionshipFsmAction: {}]");
    RunActions("[ChampionshipReplaceSponsorFsmAction: {}]");
    EXPECT_FALSE(track->FindChild("Aldmere")->IsActiveSelf());
    EXPECT_TRUE(track->FindChild("Valcorra")->IsActiveSelf());
    EXPECT_EQ(Ask("ChampionshipNextWeekendLockedFsmAction"), "Yes");
    // A name that fits no object leaves none of them shown, so the one shown before goes too.
    switcher->SwitchSponsors("nobody");
    EXPECT_FALSE(track->FindChild("Valcorra")->IsActiveSelf());
}

TEST_F(ChampionshipTest, EachSessionOfTheSeriesIsRiddenUnderTheSkyOfItsStep) {
    RunActions("[CreateChampionshipFsmAction: {}]");
    Grids().MainGrid = Menu().CurrentRoster->Items;
    // A row holds the progress already made and the skies of what is left of the next weekend.
    // With aldmere's race done, valcorra gives Sunny Morning and Rainy Morning; with its
    // qualifying done as well, only Rainy Morning remains.
    const struct {
        const char* LastWeekend;
        const char* LastStep;
        std::vector<std::string> Series; ///< Weather and time of day of each race.
    } cases[] = {
        {"", "", {"Sunny Default", "Sunny Default"}},            // aldmere, which names neither
        {"aldmere", "Race", {"Sunny Morning", "Rainy Morning"}}, // valcorra
        {"valcorra", "Qualifying", {"Rainy Morning"}},           // valcorra's race alone
        {"valcorra", "Race", {"Rainy Default", "Sunny Sunset"}}, // skarven
    };
    for (const auto& c : cases) {
        // A championship that has not begun has default ids as its progress, so the first row
        // passes those and not ids made from a name.
        Championships().SetSelectedChampionshipLastWeekendId(*c.LastWeekend ? ObjectId(c.LastWeekend) : ObjectId());
        Championships().SetSelectedChampionshipLastStepId(*c.LastStep ? ObjectId(c.LastStep) : ObjectId());
        RunActions("[SetChampionshipRaceConfigurationFsmAction: {}, SetAIConstraintsInRaceConfigurationFsmAction: "
                   "{DifficultySetting: settings/variables#Difficulty}, VKZConfigureRaceDynamicFSMAction: {}]");
        // The event is a composite even when a single race is left, as in the third row.
        const auto series = std::dynamic_pointer_cast<CompositeRaceEvent>(Menu().RaceEvent);
        ASSERT_TRUE(series);
        std::vector<std::string> ridden;
        for (const auto& event : series->Events) {
            // The cast to a reference throws if an event of the series is not a race, so none can
            // be passed over silently.
            const auto& race = dynamic_cast<const RaceEvent&>(*event);
            ridden.push_back(race.Weather->Id.GetName() + " " + race.TimeOfDay->Id.GetName());
        }
        EXPECT_EQ(ridden, c.Series) << c.LastWeekend << "/" << c.LastStep;
    }
}

TEST_F(ChampionshipTest, TheFlowStartsAChampionshipSkipsTheQualifyingAndGoesToTheRace) {
    // Another rider is chosen in the profile first, so that finding thornby there at the end
    // proves that the flow replaced him.
    DriverProfileDataController::Get()->SetSelectedDriverId(ObjectId("varrani"));
    RunActions("[OpenConcurrentFsmFSMAction: {FsmPrefab: casts/menu/championship}]");
    SkipIntro();
    RunUntilStart();

    EXPECT_EQ(Championships().ActiveChampionshipsCount(), 1);
    EXPECT_EQ(Championships().SelectedChampionshipDriverId().GetName(), "thornby");
    EXPECT_EQ(DriverProfileDataController::Get()->SelectedDriverId().GetName(), "thornby")
        << "the championship's rider is the profile's";
    EXPECT_EQ(Progress(), "aldmere/Qualifying") << "the qualifying was simulated";
    ASSERT_TRUE(Race());
    EXPECT_EQ(Race()->Track->Id.GetName(), "aldmere");
    // The rider on the track has to be the race's local competitor, or the results could not be
    // matched to the player.
    EXPECT_EQ(Human()->PlayerState->GUID, Race()->GetLocalHumanPlayerCompetitor()->Id);
}

} // namespace
} // namespace Orvo::VKZ
