#include "CareerBench.h"

#include "career/championship/ChampionshipDataController.h"
#include "career/profile/DriverProfileDataController.h"
#include "career/quests/VKZQuestDBItem.h"
#include "core/events/GameEvent.h"
#include "core/game/cast/VKZMainGameState.h"
#include "core/game/db/VKZGameDBSystem.h"
#include "platform/assets/AssetStore.h"
#include "platform/device/Log.h"
#include "support/race/RaceScript.h"

#include <fmt/format.h>

namespace Orvo::VKZ {
namespace {

/// Of game time, for one race from the menu to the menu: far beyond any race that ends.
constexpr double MaxRaceSeconds = 3600.0;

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

/// The championship's step that comes next: its weekend's track.
std::string NextTrack() {
    const ChampionshipDataController& championships = *ChampionshipDataController::Get();
    const auto weekends =
        GameDBSystem::Instance()->GetChampionshipWeekendsTable(championships.SelectedChampionshipWeekendsTableId());
    const auto [weekend, step] = weekends->GetStepAfter(championships.SelectedChampionshipLastWeekendId(),
                                                        championships.SelectedChampionshipLastStepId());
    if (!weekend || !weekend->Track)
        throw std::runtime_error("the championship has no race left");
    return weekend->Track->Id.GetName();
}

/// From the menu to the results, with the AI on the player's bike, and on to the menu again.
int RideRace(const RaceSetup& setup) {
    RaceScript::ConfigureRace(setup);
    RaceScript::LeaveMenu();
    RaceScript::SkipIntro();
    RaceScript::RunUntilStart();
    RaceScript::Human()->SetAIControlled(true);
    RaceScript::RunUntilState("PostRace", MaxRaceSeconds);
    const std::shared_ptr<RaceEvent> race = RaceScript::Race();
    const ObjectId human = RaceScript::Human()->PlayerState->GUID;
    const int index = IndexOfResult(race->GetResults(), human);
    Assets().Load<GameEvent>("events/race#RequestAcceptResults")->Raise();
    RaceScript::RunUntilMenu();
    // Back in the menu, the race counts for the championship, as the menu's flow scores it.
    RaceScript::RunActions("[ChampionshipApplyResultsFsmAction: {}, ChampionshipProgressStepFsmAction: {}, "
                           "ChampionshipSaveRaceGridsFsmAction: {}, ClearRaceEventFSMAction: {}]");
    return index < 0 ? -1 : index + 1;
}

DataNode Standing(int race, int position) {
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
    line.Set("race", race);
    line.Set("position", position);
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

} // namespace

DataNode MeasureCareer(BenchOptions& options) {
    const int races = options.Integer("races", 20);
    const int seed = options.Integer("seed", 1);
    const RaceSetup setup = {.Laps = options.Integer("laps", 2), .Riders = options.Integer("riders", 20)};
    options.ExpectAllRead();
    if (races < 1 || setup.Laps < 1 || setup.Riders < 1)
        throw std::runtime_error("a career needs a race, a lap and a rider at least");

    RaceScript::MakeReplayable(static_cast<uint64_t>(seed));
    RaceScript::HoldMenu();
    RaceScript::Boot();
    StartChampionship();
    for (int race = 1; race <= races; ++race) {
        // A career goes on past its first championship: the next one is of the same rider, roster and weekends.
        if (ChampionshipDataController::Get()->SelectedChampionshipCompleted())
            StartChampionship();
        RaceSetup next = setup;
        next.Track = NextTrack();
        const int position = RideRace(next);
        fmt::print("{}\n", Standing(race, position).ToJson());
        std::fflush(stdout);
    }
    return {};
}

} // namespace Orvo::VKZ
