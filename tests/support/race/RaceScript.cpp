/*
 * Drives the game by running frames until a condition holds. Every wait goes through RunUntil,
 * which uses RunFrames and so the runner that SetFrameRunner installed. Steps of the menu are done
 * by throwaway state machines built from text, which run the game's own actions. GoToRace chains
 * ConfigureRace, LeaveMenu and SkipIntro, which need that order: the first needs the menu's state,
 * the second the configured race, and the third a race on its way to PreRace.
 */
#include "support/race/RaceScript.h"

#include "app/Launch.h"
#include "career/menu/VKZMainGameState.h"
#include "core/settings/VKZPrefs.h"
#include "core/travel/SceneSystem.h"
#include "core/travel/TravelSystem.h"
#include "db/VKZGameDBSystem.h"
#include "platform/assets/AssetStore.h"
#include "platform/device/Preferences.h"
#include "platform/fsm/StateMachine.h"
#include "platform/math/Random.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/ComponentQueries.h"
#include "platform/scene/Template.h"
#include "platform/ui/controls/Button.h"
#include "race/events/RaceGridSystem.h"
#include "screens/benchmark/BenchmarkProgressViewController.h"
#include "screens/rewards/RewardsPresentationViews.h"

#include <fmt/format.h>

namespace Orvo::VKZ::RaceScript {
namespace {

std::function<void()> frameRunner;

// A composite mode hands the count on to each of its steps, however deep; a mode of neither kind
// is left alone.
void SetLaps(const Asset<DBRaceGameModeConf>& mode, int laps) {
    if (const auto single = mode.As<DBLapsRaceGameModeConf>())
        single->NumLaps = laps;
    if (const auto series = mode.As<DBCompositeRaceGameModeConf>())
        for (const Asset<DBRaceGameModeConf>& step : series->Confs)
            SetLaps(step, laps);
}

// Takes opponents in roster order up to Riders - 1, fewer when the roster is short, then puts the
// player in. With Riders 3 the two opponents leave slots 0 to 2: a PlayerSlot of -1 gives 2, 0
// gives the front, and 7 is cut to 2.
DriverGrid MakeGrid(const RaceSetup& setup, const GameDBSystem& database) {
    DriverGrid grid;
    for (const Asset<DBDriver>& driver : database.DefaultRoster->Items)
        if (driver.As<VKZDBDriver>() != database.DefaultDriver && std::ssize(grid) < setup.Riders - 1)
            grid.push_back(driver);
    const auto slot = setup.PlayerSlot < 0 ? std::ssize(grid) : std::min<ptrdiff_t>(setup.PlayerSlot, std::ssize(grid));
    grid.insert(grid.begin() + slot, database.DefaultDriver);
    return grid;
}

/// As a player who presses confirm: each rewards view's Continue as soon as it offers it.
void ContinueThroughRewards() {
    // The views are found anew at each call, and those that are null, hidden or not yet ready are
    // passed over, so this may run every frame.
    const auto take = [](const auto& view) {
        if (view && view->State() == ViewController::ViewState::Shown && view->ContinueButton &&
            view->ContinueButton->IsActive())
            view->Continue();
    };
    take(FindComponent<VKZRaceRewardsViewController>());
    take(FindComponent<VKZLevelUpViewController>());
    take(FindComponent<VKZQuestRewardDetailViewController>());
}

/// A template from text that no file holds.
Asset<Template> TemplateOf(std::string_view yaml) {
    static int made = 0;
    // A new path each time, so that a load cannot be answered with an earlier text.
    const std::string path = fmt::format("script{}.yaml", ++made);
    const auto source = std::make_shared<MemorySource>();
    source->Write(path, std::string(yaml));
    Assets().Mount(source);
    const Asset<Template> result = Assets().Load<Template>(path);
    Assets().Unmount(*source);
    return result;
}

} // namespace

void MakeReplayable(uint64_t seed) {
    Random::Seed(seed);
    Http().Lockstep = true;
}

void SetFrameRunner(std::function<void()> runFrame) {
    frameRunner = std::move(runFrame);
}

void RunFrames(int count) {
    for (int i = 0; i < count; ++i)
        frameRunner ? frameRunner() : Runtime::Current().RunFrame(FrameSeconds);
}

bool RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    // The condition comes first: one that already holds costs no frame, and the last frame before
    // the time runs out is still judged. With maxSeconds 0 it is tested once.
    for (const double start = Time::PreciseRealNow(); !condition(); RunFrames())
        if (Time::PreciseRealNow() - start >= maxSeconds)
            return false;
    return true;
}

void HoldMenu() {
    const auto source = std::make_shared<MemorySource>();
    source->Write("graphs/menu.yaml", std::string(WaitingMenuGraph));
    // Left mounted, unlike the source in TemplateOf, since the menu loads its graph later.
    Assets().Mount(source);
}

void CountDeviceAsMeasured() {
    if (!VKZPrefs::HasKey(VKZPrefs::BenchmarkQualitySettingsId))
        VKZPrefs::SetString(VKZPrefs::BenchmarkQualitySettingsId, ""); // as on a device measured before
}

void Boot(bool measureDevice) {
    if (measureDevice)
        Preferences::Remove(VKZPrefs::BenchmarkQualitySettingsId);
    else
        CountDeviceAsMeasured();
    OpenBootScene();
    if (measureDevice)
        ConfirmBenchmark();
    RunUntilTravelComplete();
}

void ConfirmBenchmark() {
    // Null until the button can be pressed. The last call finds it again without a frame in
    // between, so it cannot have gone.
    const auto confirm = [] {
        const Ref<BenchmarkProgressViewController> view = FindComponent<BenchmarkProgressViewController>();
        return view && view->ConfirmButton->IsActive() ? view->ConfirmButton->GetComponent<UI::Button>() : nullptr;
    };
    if (!RunUntil([&] { return confirm() != nullptr; }, 600.0))
        throw std::runtime_error("the benchmark did not end");
    confirm()->Clicked.Raise();
}

void RunUntilTravelComplete() {
    const auto isComplete = [] { return TravelSystem::Instance() && TravelSystem::Instance()->IsTravelComplete(); };
    if (!RunUntil(isComplete, 60.0))
        throw std::runtime_error("the travel did not complete");
}

void GoToRace(const RaceSetup& setup) {
    ConfigureRace(setup);
    LeaveMenu();
    SkipIntro();
}

void ConfigureRace(const RaceSetup& setup) {
    const GameDBSystem& database = *GameDBSystem::Instance();
    // A bare name is a record: QuickRace becomes database/race_configurations#QuickRace, while
    // anything with a # is taken as it is.
    const std::string address =
        setup.Mode.find('#') != std::string::npos ? setup.Mode : "database/race_configurations#" + setup.Mode;
    // A clone, so that the track and weather set here do not stay in the loaded record. An unknown
    // id throws before the menu's state is touched.
    const auto configuration = Clone(Assets().Load<VKZDynamicRaceConfiguration>(address));
    configuration->TrackConf = database.GetTrack(ObjectId(setup.Track));
    if (!configuration->TrackConf)
        throw std::runtime_error(fmt::format("there is no track {}", setup.Track));
    if (!setup.Difficulty.empty()) {
        configuration->AIConstraints = database.GetAISkillConstraintsForDifficulty(ObjectId(setup.Difficulty));
        if (!configuration->AIConstraints)
            throw std::runtime_error(fmt::format("there is no difficulty {}", setup.Difficulty));
    }
    if (!setup.Weather.empty()) {
        configuration->Weather = database.GetWeather(ObjectId(setup.Weather));
        if (!configuration->Weather)
            throw std::runtime_error(fmt::format("there is no weather {}", setup.Weather));
    }
    if (!setup.TimeOfDay.empty()) {
        configuration->TimeOfDay = database.GetTimeOfDay(ObjectId(setup.TimeOfDay));
        if (!configuration->TimeOfDay)
            throw std::runtime_error(fmt::format("there is no time of day {}", setup.TimeOfDay));
    }
    SetLaps(configuration->GameModeConf, setup.Laps);

    VKZMainGameState& menu = *VKZMainGameState::Current();
    menu.RaceConfParameters = configuration;
    menu.CurrentDriver = database.DefaultDriver;
    RaceGridSystem& grids = *RaceGridSystem::Instance();
    grids.PlayerDriver = database.DefaultDriver;
    grids.MainGrid = grids.NextStepGrid = MakeGrid(setup, database);
    RunActions("[VKZConfigureRaceDynamicFSMAction: {}]");
}

// A failed session throws in RunFlow, so the travel never starts without one.
void LeaveMenu() {
    // As the menu does: the race's backend session first, so that its id travels with the game state.
    RunFlow("[VKZStartSessionFSMAction: {DifficultyVariable: settings/variables#Difficulty, OnSuccess: Done, "
            "OnFailure: Failed}]");
    RunActions("[VKZGoToRaceFSMAction: {}]");
}

void SkipIntro() {
    RunUntilState("PreRace");
    Assets().Load<GameEvent>("events/commands#IntroFinished")->Raise();
    // One frame between the two events, for the game to act on the first.
    RunFrames();
    Assets().Load<GameEvent>("events/camera#CutSceneCompleted")->Raise();
    RunUntilState("Semaphore");
}

// The doubled braces are fmt's escapes for single ones; those inside the actions pass through as
// they are. The machine goes after one frame, so actions that take longer belong in RunFlow.
void RunActions(std::string_view actions) {
    const Ref<SceneObject> machine =
        TemplateOf(fmt::format("StateMachine: {{Graph: {{start: Only, states: {{Only: {{actions: {}}}}}}}}}", actions))
            ->Instantiate();
    RunFrames();
    machine->Destroy();
}

// Both Finished and Done lead to the Done state, so a list that ends without sending anything
// still ends the wait.
void RunFlow(std::string_view actions, double maxSeconds) {
    const Ref<SceneObject> machine =
        TemplateOf(fmt::format("StateMachine: {{Graph: {{start: Only, states: {{Only: {{actions: {}, on: {{Finished: "
                               "Done, Done: Done, Failed: Failed}}}}, Done: {{}}, Failed: {{}}}}}}}}",
                               actions))
            ->Instantiate();
    const Ref<StateMachine> graph = machine->GetComponent<StateMachine>();
    const auto ended = [&] { return graph->ActiveState() == "Done" || graph->ActiveState() == "Failed"; };
    const bool inTime = RunUntil(ended, maxSeconds);
    // Read before the machine is destroyed, which in turn comes before the throw, so that no
    // failed machine stays in the scene.
    const bool failed = graph->ActiveState() == "Failed";
    machine->Destroy();
    if (!inTime || failed)
        throw std::runtime_error(fmt::format("the actions {} {}", actions, failed ? "failed" : "did not end in time"));
}

void RunUntilState(std::string_view state, double maxSeconds) {
    if (!RunUntil([&] { return State() && State()->State() == state; }, maxSeconds))
        throw std::runtime_error(fmt::format("the race did not reach the state {}", state));
}

void RunUntilMenu() {
    const auto arrived = [] {
        ContinueThroughRewards();
        return VKZMainGameState::Current() && TravelSystem::Instance()->IsTravelComplete();
    };
    if (!RunUntil(arrived, 60.0))
        throw std::runtime_error("the game did not return to the menu");
}

void RunUntilNextRace() {
    // The reference empties when the old race's state is destroyed, which ends the wait. SkipIntro
    // then cannot take the old race for the next one.
    const Ref<RaceGameState> previous = State();
    const auto left = [&] {
        ContinueThroughRewards();
        return !previous;
    };
    if (!RunUntil(left, 60.0))
        throw std::runtime_error("the race was not left");
    SkipIntro();
}

Ref<RaceGameMode> Mode() {
    return SceneSystem::Instance()->CurrentGameMode.As<RaceGameMode>();
}

std::shared_ptr<RaceEvent> Race() {
    return RaceEventUtils::GetSingleRaceEvent(RaceGridSystem::GetCurrentIRaceEvent());
}

std::vector<Ref<VKZBike>> Bikes() {
    std::vector<Ref<VKZBike>> bikes;
    // Each competitor's id leads to its controller in the current mode, so this needs a loaded
    // race whose competitors all have one.
    for (const auto& competitor : Race()->GetCompetitors())
        bikes.push_back(Mode()->GetPlayerController(competitor->Id).As<RacePlayerController>()->Vehicle.As<VKZBike>());
    return bikes;
}

} // namespace Orvo::VKZ::RaceScript
