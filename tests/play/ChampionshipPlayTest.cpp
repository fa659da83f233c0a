// A championship as a new player rides it in the shipped game against the local server: two weekends, each with its
// qualifying and its race, and after each race the standings, the currencies and the save; then the same again once
// the game, and with it the server on its own database, has been started anew.
#include "career/championship/ChampionshipDataController.h"
#include "career/online/GameFunctionCall.h"
#include "career/profile/DriverProfileDataController.h"
#include "platform/net/HttpClient.h"
#include "play/PlayTest.h"
#include "race/events/RaceEvent.h"
#include "screens/championship/ChampionshipRoundViewController.h"
#include "server/StandIns.h"
#include "server/backend/BackendServer.h"
#include "server/store/StoreService.h"
#include "ui/racehud/RaceResultsViewController.h"
#include "ui/views/DialogViewController.h"

namespace Orvo::VKZ {
namespace {

/// What a restart must bring back of the career: where the championship stands, every rider's points, the player's
/// money and level.
struct Career {
    std::string Progress;
    std::map<std::string, int> Points;
    int SC = 0, HC = 0, Level = 0, XP = 0;

    bool operator==(const Career&) const = default;
};

void PrintTo(const Career& career, std::ostream* out) {
    *out << career.Progress << " SC " << career.SC << " HC " << career.HC << " level " << career.Level << " XP "
         << career.XP << " |";
    for (const auto& [rider, points] : career.Points)
        *out << " " << rider << " " << points;
}

class ChampionshipPlayTest : public PlayTest {
public:
    static ChampionshipDataController& Championships() { return *ChampionshipDataController::Get(); }
    static DriverProfileDataController& Profile() { return *DriverProfileDataController::Get(); }

    static Career Now() {
        Career career{.Progress = fmt::format("{}/{}", Championships().SelectedChampionshipLastWeekendId().GetName(),
                                              Championships().SelectedChampionshipLastStepId().GetName()),
                      .SC = Profile().SC(),
                      .HC = Profile().HC(),
                      .Level = Profile().LevelData()->Level,
                      .XP = Profile().LevelData()->CurrentXP};
        for (const auto& entry : *Championships().GetSelectedChampionshipDriversLeaderboard())
            career.Points[entry.Id.GetName()] = entry.Points;
        return career;
    }
    /// The player's balances as the server's database holds them.
    static std::map<std::string, std::int64_t> ServerBalances() {
        Server::BackendServer& backend = LocalServicesOfThisRun()->Backend();
        Server::Transaction tx(backend.Db());
        const std::optional<Server::Caller> player = backend.Players().FindByPlayerId(tx, LoggedInPlayerId());
        EXPECT_TRUE(player) << "the player is not on the server";
        return player ? backend.Store().Balances(tx, player->Account) : std::map<std::string, std::int64_t>{};
    }
    void ExpectTheServersBalances() {
        const std::map<std::string, std::int64_t> balances = ServerBalances();
        EXPECT_EQ(balances.contains("SC") ? balances.at("SC") : 0, Profile().SC());
        EXPECT_EQ(balances.contains("HC") ? balances.at("HC") : 0, Profile().HC());
    }

    /// Rides the session on the grid to its results, by the rider's own AI, and takes them; gives the results in
    /// their order, as driver ids, and the rewards that the session then showed.
    std::vector<std::string> RideTheSession(std::shared_ptr<SessionRewards>& rewards) {
        RideToTheStart();
        Human()->SetAIControlled(true);
        RunUntilResults(900.0);
        EXPECT_TRUE(RunUntil([] { return IsShown<RaceResultsViewController>(); }, 30.0)) << "no results";
        std::vector<std::string> order;
        for (const auto& result : Race()->GetResults())
            order.push_back(Race()->GetCompetitor(result->Id)->Data->Driver->GetId().GetName());
        Tap(Key::Enter);
        SkipTheRewards(Key::Enter, &rewards);
        EXPECT_TRUE(rewards) << "the session showed no rewards";
        ExpectTheServersBalances();
        return order;
    }

    /// What the session paid in soft currency: the race, its quests, and the level-ups of both.
    static int SoftCurrencyOf(const std::shared_ptr<SessionRewards>& shown) {
        if (!shown)
            return 0;
        const SessionRewards& rewards = *shown;
        int paid = rewards.raceReward ? rewards.raceReward->SoftCurrency : 0;
        for (const LevelUpReward& levelUp :
             rewards.raceReward ? rewards.raceReward->LevelUps : std::vector<LevelUpReward>{})
            paid += levelUp.softCurrency;
        for (const QuestReward& quest : rewards.questRewards) {
            paid += quest.SoftCurrency;
            for (const LevelUpReward& levelUp : quest.LevelUps)
                paid += levelUp.softCurrency;
        }
        return paid;
    }

    /// A weekend from its round screen, which shows the player's place: the qualifying ridden, then the race, back to
    /// the standings. Checks that the race alone scored, by its step's points, and that the server paid what the
    /// rewards showed.
    void RideTheWeekend(std::string_view weekend, std::string_view place) {
        const Ref<ChampionshipRoundViewController> round = EnterTheRound();
        ASSERT_TRUE(round);
        ASSERT_EQ(round->DBWeekend->GetId().GetName(), weekend);
        EXPECT_EQ(round->BottomViewController->CurrentLocalUserPositionText->Text, place);
        ClickOn(*round, "Body/Stages/Buttons/Qualifying");
        ASSERT_TRUE(round->CurrentStageSelected && round->CurrentStageSelected->IsSkippable);
        const std::vector<int> points = round->DBWeekend->GetStepById(ObjectId("Race"))->DriverPoints;
        const Career before = Now();
        ClickOn(*round, "Footer/Start");

        std::shared_ptr<SessionRewards> qualifyingRewards, raceRewards;
        const std::vector<std::string> qualifying = RideTheSession(qualifyingRewards);
        EXPECT_EQ(Race()->Track->Id.GetName(), weekend);
        std::vector<std::string> grid;
        for (const auto& competitor : Race()->GetCompetitors())
            grid.push_back(competitor->Data->Driver->GetId().GetName());
        EXPECT_EQ(grid, qualifying) << "the race starts in the qualifying's order";
        const std::vector<std::string> race = RideTheSession(raceRewards);
        ASSERT_EQ(race.size(), 20u);

        RunUntilShown<ChampionshipMainViewController>(60.0);
        Career expected = before;
        expected.Progress = fmt::format("{}/Race", weekend);
        for (size_t place = 0; place < race.size(); ++place)
            expected.Points[race[place]] += place < points.size() ? points[place] : 0;
        const Career after = Now();
        expected.SC += SoftCurrencyOf(qualifyingRewards) + SoftCurrencyOf(raceRewards);
        EXPECT_GT(after.SC, before.SC) << "the races paid nothing";
        expected.HC = after.HC;
        expected.Level = after.Level;
        expected.XP = after.XP;
        EXPECT_EQ(after, expected);
        EXPECT_GT(after.Level * 100000 + after.XP, before.Level * 100000 + before.XP) << "no experience was gained";
        ExpectTheServersBalances();
    }

    /// Starts the game anew, and with it the server on the same database; back to the standings by the menu.
    void StartAgainAndExpect(const Career& career) {
        BootAgain();
        OpenTheChampionship();
        EXPECT_EQ(Now(), career);
        ExpectTheServersBalances();
    }
};

TEST_F(ChampionshipPlayTest, TwoWeekendsScoreAndPayAndAreThereAfterTheGameAndTheServerStartAgain) {
    Boot();
    OpenTheChampionship();
    ASSERT_TRUE(Championships().SelectedChampionshipExists());
    const Career fresh = Now();
    EXPECT_EQ(fresh.Points.size(), 20u);
    EXPECT_TRUE(std::ranges::all_of(fresh.Points, [](const auto& entry) { return entry.second == 0; }));

    RideTheWeekend("aldmere", "-"); // no race scored, so no place yet, where the list's first was given
    const Career first = Now();
    StartAgainAndExpect(first);

    const int place =
        Championships().GetSelectedChampionshipDriverRanking(Championships().SelectedChampionshipDriverId());
    ASSERT_GT(place, 0);
    RideTheWeekend("valcorra", std::to_string(place));
    const Career second = Now();
    EXPECT_GE(std::ranges::count_if(second.Points, [](const auto& entry) { return entry.second > 0; }), 15);
    StartAgainAndExpect(second);
    Tap(Key::Enter);
    EXPECT_EQ(RunUntilShown<ChampionshipRoundViewController>()->DBWeekend->GetId(), ObjectId("skarven"));
    EXPECT_THAT(Logged(Log::Level::Error), testing::IsEmpty());
}

TEST_F(ChampionshipPlayTest, AWeekendsRaceWhoseSessionCannotOpenSaysSoAndStartsOnARetryOnceTheServerIsBack) {
    Boot();
    OpenTheChampionship();
    const Ref<ChampionshipRoundViewController> round = EnterTheRound();
    ASSERT_TRUE(round);
    ClickOn(*round, "Body/Stages/Buttons/Qualifying");
    ClickOn(*round, "Footer/Start");
    RideToTheStart();
    Human()->SetAIControlled(true);
    RunUntilResults(900.0);
    ASSERT_TRUE(RunUntil([] { return IsShown<RaceResultsViewController>(); }, 30.0)) << "no results";
    EXPECT_EQ(FindComponent<RaceResultsViewController>()->headingLabel->Text, "Qualifying results");

    // The qualifying's results taken while nothing answers: neither its session's end nor the race's start, which
    // is not even tried while the qualifying's kept end has not been sent, since it would replace that session.
    Http().Reroute("https://services.vkz.invalid", "http://127.0.0.1:9");
    Tap(Key::Enter);
    ASSERT_TRUE(RunUntil([] { return IsShown<DialogViewController>(); }, 60.0)) << "the player is not told";
    EXPECT_EQ(FindComponent<DialogViewController>()->titleText->Text, "Result not sent");
    Tap(Key::Enter);
    ASSERT_TRUE(RunUntil([] { return IsShown<DialogViewController>(); }, 60.0)) << "the player is not told";
    EXPECT_EQ(FindComponent<DialogViewController>()->titleText->Text, "The race cannot start");
    EXPECT_EQ(TakeWarnings("waits for the next start"), 1);
    Tap(Key::Enter); // Try again, to no avail
    ASSERT_TRUE(RunUntil([] { return IsShown<DialogViewController>(); }, 60.0));
    EXPECT_EQ(TakeWarnings("waits for the next start"), 1);
    EXPECT_EQ(Race()->GameModeConf->GetId(), ObjectId("WeekendQualifying")) << "still on the qualifying's results";

    Http().Reroute("https://services.vkz.invalid", LocalServicesOfThisRun()->Origin());
    Tap(Key::Enter);
    // The qualifying is paid before the race, and what it paid is told then, not in the menu after the race.
    const auto paidLate = [] {
        const Ref<DialogViewController> dialog = FindComponent<DialogViewController>();
        return dialog && dialog->State() == ViewController::ViewState::Shown && dialog->titleText->Text == "Race paid";
    };
    ASSERT_TRUE(RunUntil(paidLate, 60.0)) << "nothing says what the qualifying paid";
    EXPECT_EQ(Race()->GameModeConf->GetId(), ObjectId("WeekendQualifying"));
    Tap(Key::Enter);
    ASSERT_TRUE(RunUntil([] { return Race() && Race()->GameModeConf->GetId() == ObjectId("WeekendRace"); }, 60.0))
        << "the weekend's race did not start";
    RunUntilState("PreRace");
    EXPECT_EQ(TakeErrors("Cannot End Session"), 1);
    EXPECT_EQ(TakeErrors("GetUserInfo failed"), 1);
    EXPECT_THAT(Logged(Log::Level::Error), testing::IsEmpty());
}

} // namespace
} // namespace Orvo::VKZ
