// The end of a championship race - the session's end call, the payout, the scoring and the saves - cut short by a kill
// and started again: the race is paid once, on the server and in the profile, and counted once in the standings, and
// every save still loads.
//
// The test runs its own program as the game. A first child rides the first round of a new championship on the shipped
// content with the local server, and counts the operations that the race's end makes on the disk from the results on:
// those on the game's files and those on the server's database, in the order they come. Then, for each chosen
// operation, a fresh child rides the same round and dies by SIGKILL just before that operation, and another starts the
// game again on its files and carries on as a player would: back to the championship, and the round once more if it
// still stands. The operations are drawn from a seed that every run prints; VKZ_KILL_SEED=<seed> replays a run,
// VKZ_KILLS=<count> draws more, and VKZ_KILLS=all tries every operation.
#include "career/championship/ChampionshipDataController.h"
#include "career/online/GameFunctionCall.h"
#include "career/profile/DriverProfileDataController.h"
#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "db/VKZGameDBSystem.h"
#include "platform/device/Application.h"
#include "platform/device/FileWriter.h"
#include "platform/device/Files.h"
#include "platform/device/TemporaryFolder.h"
#include "play/PlayTest.h"
#include "screens/championship/ChampionshipRoundViewController.h"
#include "server/StandIns.h"
#include "server/backend/BackendServer.h"
#include "server/career/CareerStore.h"
#include "server/store/StoreService.h"
#include "support/game/FaultyDatabaseDisk.h"
#include "ui/racehud/RaceResultsViewController.h"
#include "ui/views/DialogViewController.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace Orvo::VKZ {
namespace {

using nlohmann::json;

constexpr const char* RoleSetting = "VKZ_RACE_END_ROLE"; ///< "ride" or "resume" in a child; unset in the test itself.
constexpr const char* FolderSetting = "VKZ_RACE_END_FOLDER"; ///< The child's data folder.
constexpr const char* KillSetting = "VKZ_RACE_END_KILL_AT";  ///< The operation, from 0, that the ride dies before.
constexpr const char* ReportSetting = "VKZ_RACE_END_REPORT"; ///< Where a ride writes what the check needs.
constexpr std::string_view Weekend = "aldmere";

std::string Setting(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

/// The real disk, for the game's files and the server's database alike, that counts their operations once armed, in
/// the order they come, and kills the program just before the chosen one.
class KillingDisk final : public FileWriter, public Server::FaultyDatabaseDisk {
public:
    KillingDisk() : FaultyDatabaseDisk(std::numeric_limits<int>::max()), m_previous(FileWriter::Install(this)) {}
    ~KillingDisk() override { FileWriter::Install(m_previous); }

    void Arm(int killAt) {
        m_killAt = killAt;
        m_armed = true;
    }
    int Operations() const { return m_count; }

    std::error_code CreateFolders(const Path& folder) override { return Next(), FileWriter::CreateFolders(folder); }
    std::error_code Open(const Path& path, Mode mode, int& file) override {
        return Next(), FileWriter::Open(path, mode, file);
    }
    std::error_code Write(int file, ByteView bytes) override { return Next(), FileWriter::Write(file, bytes); }
    std::error_code Flush(int file) override { return Next(), FileWriter::Flush(file); }
    std::error_code Close(int file) override { return Next(), FileWriter::Close(file); }
    std::error_code Rename(const Path& from, const Path& to) override { return Next(), FileWriter::Rename(from, to); }
    std::error_code FlushFolder(const Path& folder) override { return Next(), FileWriter::FlushFolder(folder); }
    std::error_code Remove(const Path& path) override { return Next(), FileWriter::Remove(path); }
    int NextFault(int) override { return Next(), SQLITE_OK; }

private:
    void Next() {
        if (m_armed && m_count++ == m_killAt)
            std::raise(SIGKILL);
    }

    std::atomic<bool> m_armed = false;
    std::atomic<int> m_killAt = -1;
    std::atomic<int> m_count = 0;
    FileWriter* m_previous;
};

struct Payment {
    std::int64_t SC = 0, HC = 0, XP = 0;
};

/// What the server holds of the player's career.
struct Account : Payment {
    int EndedSessions = 0;
    Payment Paid; ///< What the ended sessions' answers paid, in all.
};

/// The currencies and experience that an answer of "EndSession" pays: the race, its quests and the level-ups of both.
void AddPayment(const json& answer, Payment& paid) {
    const json& rewards = answer.at("Rewards");
    paid.SC += rewards.at("raceReward").at("SoftCurrency").get<std::int64_t>();
    paid.XP += rewards.at("raceReward").at("XP").get<std::int64_t>();
    for (const json& levelUp : rewards.at("levelUpRewards")) {
        paid.SC += levelUp.at("softCurrency").get<std::int64_t>();
        paid.HC += levelUp.at("hardCurrency").get<std::int64_t>();
    }
    for (const json& quest : rewards.at("questRewards")) {
        paid.SC += quest.at("SoftCurrency").get<std::int64_t>();
        paid.HC += quest.at("HardCurrency").get<std::int64_t>();
        paid.XP += quest.at("XP").get<std::int64_t>();
    }
}

struct ChildRun {
    int Status = 0;
    std::filesystem::path Log;

    bool Passed() const { return WIFEXITED(Status) && WEXITSTATUS(Status) == 0; }
    bool Killed() const { return WIFSIGNALED(Status) && WTERMSIG(Status) == SIGKILL; }
    std::string Output() const {
        std::ifstream file(Log);
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return text.size() > 6000 ? "..." + text.substr(text.size() - 6000) : text;
    }
};

class KilledRaceEndTest : public PlayTest {
public:
    static ChampionshipDataController& Championships() { return *ChampionshipDataController::Get(); }

    /// The game from now on keeps its files, and the server its database, in that folder.
    void StartIn(const std::filesystem::path& folder) {
        Application::Configure({.DataFolder = folder});
        Restart();
        Open(1);
    }

    static Account OnTheServer() {
        Server::BackendServer& backend = LocalServicesOfThisRun()->Backend();
        Server::Transaction tx(backend.Db());
        const std::optional<Server::Caller> player = backend.Players().FindByPlayerId(tx, LoggedInPlayerId());
        if (!player) {
            ADD_FAILURE() << "the player is not on the server";
            return {};
        }
        const std::map<std::string, std::int64_t> balances = backend.Store().Balances(tx, player->Account);
        Account account;
        account.SC = balances.contains("SC") ? balances.at("SC") : 0;
        account.HC = balances.contains("HC") ? balances.at("HC") : 0;
        if (const auto xp = backend.Store().Statistic(tx, player->Account, "Xp"))
            account.XP = xp->Value;
        Server::Statement ended = tx.Prepare("SELECT answer FROM career_sessions WHERE account = ?1 AND state = ?2");
        ended.With(player->Account, static_cast<int>(Server::Career::SessionRow::State::Ended));
        while (ended.Next()) {
            ++account.EndedSessions;
            AddPayment(json::parse(ended.Text(0)), account.Paid);
        }
        return account;
    }

    /// From the standings, the first round's race as a player rides it, the qualifying left to be simulated, to the
    /// standings again once the race has been scored and saved. The disk is armed once the results are in.
    void RideTheRound(KillingDisk& disk, int killAt) {
        const Ref<ChampionshipRoundViewController> round = EnterTheRound();
        ASSERT_TRUE(round);
        ASSERT_EQ(round->DBWeekend->GetId().GetName(), Weekend);
        ClickOn(*round, "Body/Stages/Buttons/Race");
        ClickOn(*round, "Footer/Start");
        RideToTheStart();
        Human()->SetAIControlled(true);
        RunSeconds(3.0);
        Human()->RequestFinishRace("");
        RunUntilResults();
        ASSERT_TRUE(RunUntil([] { return IsShown<RaceResultsViewController>(); }, 30.0)) << "no results";
        disk.Arm(killAt);
        Tap(Key::Enter);
        SkipTheRewards(Key::Enter);
        RunUntilShown<ChampionshipMainViewController>(60.0);
        RunSeconds(2.0); // for the saves that follow the scoring
    }

    /// A new player's first round, which reports the server's account before the race and the file operations from
    /// the results on.
    void Ride(const std::filesystem::path& folder, int killAt) {
        KillingDisk disk;
        StartIn(folder);
        Boot();
        PlayerDataSystem::GetContainer<SettingsData>()->SetValue<int>(ObjectId("Laps"), 1);
        OpenTheChampionship();
        const Account before = OnTheServer();
        const auto report = [&] {
            std::ofstream(Setting(ReportSetting))
                << json{{"SC", before.SC}, {"HC", before.HC}, {"XP", before.XP}, {"Operations", disk.Operations()}};
        };
        report();
        RideTheRound(disk, killAt);
        report();
    }

    /// The game started again on what a ride left, as the program starts, and on to the championship; the round is
    /// ridden again if it still stands. The race is then paid once and counted once.
    void Resume(const std::filesystem::path& folder) {
        std::ifstream file(Setting(ReportSetting));
        const json before = json::parse(file);
        Files::RemoveStaleTemporaries(folder);
        KillingDisk disk;
        StartIn(folder);
        Boot();
        // A kept end that this start sent is announced before the menu, with what it paid.
        const auto arrived = [] {
            return IsShown<DialogViewController>() || IsShown<MainMenuViewController>() ||
                   IsShown<GdprPermissionsViewController>();
        };
        std::string notice;
        if (RunUntil(arrived, 30.0) && IsShown<DialogViewController>()) {
            EXPECT_EQ(FindComponent<DialogViewController>()->titleText->Text, "Race paid");
            notice = FindComponent<DialogViewController>()->mainText->Text;
            Tap(Key::Enter);
        }
        OpenTheChampionship();
        ASSERT_TRUE(Championships().SelectedChampionshipExists());
        if (Championships().SelectedChampionshipLastWeekendId().GetName() != Weekend ||
            Championships().SelectedChampionshipLastStepId().GetName() != "Race")
            RideTheRound(disk, -1);

        EXPECT_EQ(Championships().SelectedChampionshipLastWeekendId().GetName(), Weekend);
        EXPECT_EQ(Championships().SelectedChampionshipLastStepId().GetName(), "Race");
        const Asset<VKZDBChampionshipWeekendsTable> weekends = GameDBSystem::Instance()->GetChampionshipWeekendsTable(
            Championships().SelectedChampionshipWeekendsTableId());
        const std::vector<int>& table =
            weekends->GetItemAt(0)->GetStepById(Championships().SelectedChampionshipLastStepId())->DriverPoints;
        int points = 0, scored = 0;
        for (const auto& entry : *Championships().GetSelectedChampionshipDriversLeaderboard())
            points += entry.Points;
        for (size_t place = 0; place < std::min<size_t>(table.size(), 20); ++place)
            scored += table[place];
        EXPECT_EQ(points, scored) << "the standings do not count the race once";

        const Account now = OnTheServer();
        EXPECT_EQ(now.EndedSessions, 1) << "the server did not pay the race once";
        EXPECT_EQ(now.SC, before.at("SC").get<std::int64_t>() + now.Paid.SC);
        EXPECT_EQ(now.HC, before.at("HC").get<std::int64_t>() + now.Paid.HC);
        EXPECT_EQ(now.XP, before.at("XP").get<std::int64_t>() + now.Paid.XP);
        EXPECT_GT(now.Paid.SC, 0) << "the race paid nothing, so the check shows nothing";
        if (!notice.empty())
            EXPECT_THAT(notice, testing::HasSubstr(fmt::format("It paid {} credits, {} gems and {} experience",
                                                               now.Paid.SC, now.Paid.HC, now.Paid.XP)));
        DriverProfileDataController& profile = *DriverProfileDataController::Get();
        EXPECT_EQ(profile.SC(), now.SC) << "the profile lost or doubled what the server paid";
        EXPECT_EQ(profile.HC(), now.HC);
        EXPECT_EQ(profile.UncappedXp(), now.XP);
    }

    /// This program again, as a child in the role, with its output in a file.
    static ChildRun RunChild(const std::filesystem::path& root, std::string_view role, const std::string& name,
                             int killAt = -1) {
        ChildRun run{.Log = root / (name + "-" + std::string(role) + ".log")};
        const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
        std::vector<std::string> arguments{program, "--gtest_filter=KilledRaceEndTest.*"};
        std::vector<std::string> environment;
        for (char** variable = environ; *variable; ++variable)
            environment.emplace_back(*variable);
        environment.push_back(fmt::format("{}={}", RoleSetting, role));
        environment.push_back(fmt::format("{}={}", FolderSetting, (root / name).string()));
        environment.push_back(fmt::format("{}={}", KillSetting, killAt));
        environment.push_back(fmt::format("{}={}", ReportSetting, (root / (name + ".json")).string()));
        const auto pointers = [](std::vector<std::string>& texts) {
            std::vector<char*> list;
            for (std::string& text : texts)
                list.push_back(text.data());
            list.push_back(nullptr);
            return list;
        };
        std::vector<char*> argv = pointers(arguments), envp = pointers(environment);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, run.Log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        pid_t child = 0;
        const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            ADD_FAILURE() << "the game could not be started: " << std::strerror(spawned);
            run.Status = -1;
            return run;
        }
        while (waitpid(child, &run.Status, 0) < 0 && errno == EINTR) {
        }
        return run;
    }
};

TEST_F(KilledRaceEndTest, AKillAnywhereInARacesEndLosesNoRewardPaysNoneTwiceAndDamagesNoSave) {
    if (const std::string role = Setting(RoleSetting); !role.empty()) {
        const std::filesystem::path folder = Setting(FolderSetting);
        if (role == "ride")
            Ride(folder, std::stoi(Setting(KillSetting)));
        else
            Resume(folder);
        return;
    }

    const std::string seedText = Setting("VKZ_KILL_SEED");
    const std::uint64_t seed = seedText.empty() ? 1 : std::stoull(seedText);
    const std::string killsText = Setting("VKZ_KILLS");
    const TemporaryFolder root;

    const ChildRun counted = RunChild(root.Path(), "ride", "whole");
    ASSERT_TRUE(counted.Passed()) << "the ride without a kill failed:\n" << counted.Output();
    std::ifstream report(root.Path() / "whole.json");
    const int operations = json::parse(report).at("Operations").get<int>();
    ASSERT_GT(operations, 20) << "the race's end wrote next to nothing";
    const ChildRun again = RunChild(root.Path(), "resume", "whole");
    ASSERT_TRUE(again.Passed()) << "the start after a whole ride failed:\n" << again.Output();

    // One operation from each equal share of them, so that every part of the end is met.
    const int kills =
        killsText == "all" ? operations : std::clamp(killsText.empty() ? 4 : std::stoi(killsText), 1, operations);
    std::mt19937_64 random(seed);
    std::cout << "Killing " << kills << " times among " << operations << " operations on the disk, seed " << seed
              << '\n';
    for (int i = 0; i < kills; ++i) {
        const int first = i * operations / kills, last = (i + 1) * operations / kills - 1;
        const int killAt = std::uniform_int_distribution(first, std::max(first, last))(random);
        const std::string name = fmt::format("kill-{}", killAt);
        const ChildRun killed = RunChild(root.Path(), "ride", name, killAt);
        // The threads may order a few operations otherwise from one ride to the next, and may make fewer.
        if (!killed.Killed()) {
            ASSERT_TRUE(killed.Passed()) << "the ride to be killed before operation " << killAt << " failed:\n"
                                         << killed.Output();
            std::ifstream ride(root.Path() / (name + ".json"));
            ASSERT_LE(json::parse(ride).at("Operations").get<int>(), killAt) << "the ride was not killed";
        }
        const ChildRun resumed = RunChild(root.Path(), "resume", name);
        ASSERT_TRUE(resumed.Passed()) << "after a kill before operation " << killAt << " of " << operations << " (seed "
                                      << seed << "):\n"
                                      << resumed.Output();
    }
}

} // namespace
} // namespace Orvo::VKZ
