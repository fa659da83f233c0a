#include "CareerBench.h"

#include "Figures.h"
#include "Players.h"

#include "career/championship/ChampionshipDataController.h"
#include "career/menu/VKZMainGameState.h"
#include "career/profile/DriverProfileDataController.h"
#include "career/quests/VKZQuestDBItem.h"
#include "core/events/GameEvent.h"
#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "db/VKZAIRecords.h"
#include "db/VKZGameDBSystem.h"
#include "platform/assets/AssetStore.h"
#include "platform/device/Log.h"
#include "race/events/RaceEventResult.h"
#include "race/events/RaceGridSystem.h"
#include "support/race/RaceScript.h"

#include <fmt/format.h>

#include <algorithm>

namespace Orvo::VKZ {
namespace {

/// Of game time, for one session from its grid to its results: far beyond any that ends.
constexpr double MaxSessionSeconds = 3600.0;

/// The championship of the default rider and roster on the first weekends table, made and selected from the menu.
void StartChampionship() {
    const GameDBSystem& database = *GameDBSystem::Instance();
    VKZMainGameState& menu = *VKZMainGameState::Current();
    menu.CurrentDriver = database.DefaultDriver;
    menu.CurrentRoster = database.DefaultRoster;
    menu.CurrentChampionshipWeekends = database.ChampionshipWeekendsTables.at(0);
    RaceScript::RunActions("[SetVKZPlayerStateFSMAction: {Value: Championship}, SetDriverFsmAction: {From: GameState, "
                           "To: Profile}, CreateChampionshipFsmAction: {}, SelectGameStateChampionshipFsmAction: {}]");
    if (!ChampionshipDataController::Get()->SelectedChampionshipExists())
        throw std::runtime_error("the championship was not started");
}

/// As the menu's round screen does on Start: the weekend's grids and its race event, with the settings' laps and
/// difficulty; then its first session is opened and the game travels to it.
void StartWeekend() {
    RaceScript::RunActions("[SetChampionshipRaceGridsFsmAction: {}, VKZSavePlayerDataFSMAction: {}, "
                           "SetChampionshipRaceConfigurationFsmAction: {}, "
                           "SetNumLapsInRaceConfigurationFsmAction: {NumLapsVariable: settings/variables#Laps}, "
                           "SetAIConstraintsInRaceConfigurationFsmAction: {DifficultySetting: "
                           "settings/variables#Difficulty}, VKZConfigureRaceDynamicFSMAction: {}]");
    RaceScript::LeaveMenu();
    RaceScript::SkipIntro();
}

/// The player's place in a session's results, from 1, or -1; and in a session timed by laps, such as a weekend's
/// qualifying, his time and the first's.
struct SessionEnd {
    int Position = -1;
    DataNode Seconds;
    DataNode FirstSeconds;
};

DataNode SecondsOf(const std::shared_ptr<RaceEventResult>& result) {
    const auto timed = std::dynamic_pointer_cast<TimeRaceEventResult>(result);
    return timed && timed->Valid ? DataNode(Rounded(timed->Value().TotalSeconds())) : DataNode();
}

/// From the grid to the results, and on through the rewards.
SessionEnd RideSession(const std::string& player, float skill) {
    {
        PlayersRider rider(player, skill);
        rider.RunUntilStart();
        const auto over = [&] {
            rider.BeforeFrame();
            return RaceScript::State() && RaceScript::State()->State() == "PostRace";
        };
        if (!RaceScript::RunUntil(over, MaxSessionSeconds))
            throw std::runtime_error("the session did not end");
    }
    const RaceEventResults& results = RaceScript::Race()->GetResults();
    const int index = IndexOfResult(results, RaceScript::Human()->PlayerState->GUID);
    SessionEnd end;
    if (index >= 0)
        end = {.Position = index + 1, .Seconds = SecondsOf(results[index]), .FirstSeconds = SecondsOf(results[0])};
    Assets().Load<GameEvent>("events/race#RequestAcceptResults")->Raise();
    return end;
}

DataNode Standing(int session, const std::string& ridden, const SessionEnd& end) {
    const DriverProfileDataController& profile = *DriverProfileDataController::Get();
    DataNode integrity = DataNode::Map();
    if (const auto bike = profile.BikeStatus()) {
        integrity.Set("engine", bike->EngineStatus.IntegrityValue);
        integrity.Set("suspension", bike->SuspensionStatus.IntegrityValue);
        integrity.Set("tires", bike->TiresStatus.IntegrityValue);
        integrity.Set("brakes", bike->BrakesStatus.IntegrityValue);
        integrity.Set("exhaust", bike->ExaustSystemStatus.IntegrityValue);
    }
    int questsCompleted = 0;
    for (const Asset<VKZQuestDBItem>& quest : GameDBSystem::Instance()->QuestsTable()->Items)
        questsCompleted += quest->ProgressData && quest->ProgressData->Completed ? 1 : 0;
    const ChampionshipDataController& championships = *ChampionshipDataController::Get();

    DataNode line = DataNode::Map();
    line.Set("race", session);
    line.Set("session", ridden);
    line.Set("position", end.Position);
    if (!end.FirstSeconds.IsNull()) {
        line.Set("seconds", end.Seconds);
        line.Set("first_seconds", end.FirstSeconds);
    }
    line.Set("level", profile.LevelData() ? profile.LevelData()->Level : 0);
    line.Set("xp", profile.UncappedXp());
    line.Set("sc", profile.SC());
    line.Set("hc", profile.HC());
    line.Set("integrity", integrity);
    line.Set("quests_completed", questsCompleted);
    line.Set("championship_step", fmt::format("{}/{}", championships.SelectedChampionshipLastWeekendId().GetName(),
                                              championships.SelectedChampionshipLastStepId().GetName()));
    line.Set("errors_logged", Log::Count(Log::Level::Error));
    return line;
}

void Print(const DataNode& line) {
    fmt::print("{}\n", line.ToJson());
    std::fflush(stdout);
}

} // namespace

DataNode MeasureCareer(BenchOptions& options) {
    const int sessions = options.Integer("races", 20);
    const int seed = options.Integer("seed", 1);
    const int laps = options.Integer("laps", 2);
    const std::string player = options.Text("player", "rider");
    const auto skill = static_cast<float>(options.Number("skill", -1.0));
    const std::string aidsOff = options.Text("aids-off", "");
    options.ExpectAllRead();
    if (sessions < 1 || laps < 1)
        throw std::runtime_error("a career needs a race and a lap at least");

    RaceScript::MakeReplayable(static_cast<uint64_t>(seed));
    RaceScript::HoldMenu();
    RaceScript::Boot();
    PlayerDataSystem::GetContainer<SettingsData>()->SetValue(ObjectId("Laps"), laps);
    TurnAidsOff(aidsOff);
    StartChampionship();
    // Each weekend's sessions follow each other in the race's flow, which scores them and moves the championship on;
    // after the last one the game is back in the menu.
    for (int session = 1; session <= sessions;) {
        // A career goes on past its first championship: the next one is of the same rider, roster and weekends.
        if (ChampionshipDataController::Get()->SelectedChampionshipCompleted())
            StartChampionship();
        StartWeekend();
        for (bool weekendOver = false; !weekendOver && session <= sessions; ++session) {
            const std::string ridden = fmt::format("{}/{}", RaceScript::Race()->Track->Id.GetName(),
                                                   RaceScript::Race()->GameModeConf->GetId().GetName());
            const SessionEnd end = RideSession(player, skill);
            weekendOver = RaceGridSystem::GetCurrentIRaceEvent()->GetState() == RaceEventState::Completed;
            weekendOver ? RaceScript::RunUntilMenu() : RaceScript::RunUntilNextRace();
            Print(Standing(session, ridden, end));
        }
    }
    return {};
}

} // namespace Orvo::VKZ
