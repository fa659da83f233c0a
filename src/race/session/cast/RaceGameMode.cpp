/*
 * Runs a race from set-up to tear-down. InitCustom finds the grid, spawns the competitors and then
 * starts the other systems in stages, noting each stage in m_stage so that UninitCustom knows what
 * to undo. A standard exception thrown on the way ends up in Init, which tells the state machine
 * instead of passing it on. A verified rule or a player's request leads to EndRace, which marks
 * the race finished, builds the sorted results and raises the end event.
 */
#include "race/session/cast/RaceGameMode.h"

#include "core/foundation/ScopeExit.h"
#include "core/gamemode/PlayerAI.h"
#include "db/GameModeConfs.h"
#include "platform/math/Format.h"
#include "race/session/cast/RaceAI.h"
#include "race/session/cast/RacePlayerController.h"
#include "race/session/components/BaseRaceGameComponent.h"
#include "race/session/rules/BaseRaceRule.h"
#include "race/session/start/StartingGrid.h"
#include "race/track/TrackManager.h"
#include "vehicle/Vehicle.h"
#include "vehicle/rider/Driver.h"

namespace Orvo::Velmora {
namespace {

void RaiseRequest(RequestEvent& request, const std::string& playerId) {
    request.PlayerId = playerId;
    request.Raise();
}

void MoveLocalPlayerFirst(RaceEvent& race) {
    RaceEventCompetitors& competitors = race.Competitors;
    const auto player = std::ranges::find(competitors, race.GetLocalHumanPlayerCompetitor(0));
    // Moves the player to the front and shifts those before him back by one, so A, B, P, C becomes
    // P, A, B, C. The others keep their order.
    if (player != competitors.end())
        std::rotate(competitors.begin(), player, player + 1);
}

/// Keeps the first failure for whoever waits for the steps, instead of having it logged and lost.
Step<> Guarded(Step<> step, std::shared_ptr<std::exception_ptr> failure) {
    try {
        co_await step;
    } catch (const std::exception&) {
        // Steps that run side by side can each fail, and a later failure must not replace the
        // first.
        if (!*failure)
            *failure = std::current_exception();
    }
}

} // namespace

REFLECT(RaceStartEvent, GameEvent) {}

REFLECT(RaceGameMode, GameMode) {
    FIELD(RequestQuitRaceEvent);
    FIELD(RequestRestartRaceEvent);
    FIELD(RequestFinishRaceEvent);
    FIELD(RequestAcceptRaceResultsRaceEvent);
    FIELD(RaceStartEvent);
    FIELD(RaceEndEvent);
    FIELD(RequestGoToRaceEvent);
    FIELD(SetupFailedEvent);
    FIELD(raceRulesRoot);
    FIELD(raceGameComponentsRoot);
}

std::shared_ptr<RaceEvent> RaceGameMode::Race() const {
    std::shared_ptr<RaceEvent> race = RaceEventUtils::GetSingleRaceEvent(GetRaceGameState()->RaceEvent);
    if (!race)
        throw std::runtime_error("no race is being run");
    return race;
}

Ref<RacePlayerController> RaceGameMode::ControllerOf(const RaceEventCompetitor& competitor) const {
    const auto controller = GetPlayerController(competitor.Id).As<RacePlayerController>();
    if (!controller)
        throw std::runtime_error(Format("the competitor {0} has no player controller", competitor.Id.GetName()));
    return controller;
}

// Set-up

Step<> RaceGameMode::Init() {
    try {
        co_await GameMode::Init();
        co_return;
    } catch (const std::exception& error) {
        Log::Error("The race cannot be set up: {0}", error.what());
    }
    // C++ allows no co_await inside a catch handler, so the recovery stands after the try block,
    // which a successful set-up leaves by co_return. The state machine has to run to hear of the
    // failure, but must not be started twice if the set-up failed after InitFSM.
    if (!m_fsmStarted)
        InitFSM();
    // Gives the state machine a frame before the event is raised.
    co_await NextFrame();
    GameEvent::RaiseIfSet(SetupFailedEvent);
}

Step<> RaceGameMode::InitCustom() {
    FetchStartingGrid();
    co_await SpawnCompetitors();
    // Each stage is noted before its work starts, so one that fails halfway is torn down as well.
    // If a rule's Init throws, m_stage is Rules, and UninitCustom undoes the rules and the
    // providers but not the components. While the competitors spawn the stage is still None, and a
    // failure there leaves UninitCustom nothing to do.
    m_stage = SetupStage::Providers;
    InitRaceGameState();
    m_stage = SetupStage::Rules;
    InitRaceRules();
    m_stage = SetupStage::Components;
    InitRaceGameComponents();
    InitTrackManager();
    m_stage = SetupStage::AI;
    co_await InitAISystem();
}

void RaceGameMode::InitFSM() {
    // Set before the base call, so that Init does not start the machine again when this very call
    // throws.
    m_fsmStarted = true;
    GameMode::InitFSM();
}

Step<> RaceGameMode::InitPlayers() {
    // Set first, so that players whose set-up breaks off are still torn down by UninitPlayers.
    m_playersStarted = true;
    co_await GameMode::InitPlayers();
}

Ref<StartingGrid> RaceGameMode::FetchStartingGridHelper(ObjectId startingGridId) {
    for (const Ref<Velmora::StartingGrid>& grid : FindComponents<Velmora::StartingGrid>())
        if (grid->StartingGridId == startingGridId)
            return grid;
    Log::Error("Cannot find starting Grid!");
    return nullptr;
}

void RaceGameMode::FetchStartingGrid() {
    const ObjectId id = Race()->GameModeConf.As<DBRaceGameModeConf>()->StartingGridId;
    StartingGrid = FetchStartingGridHelper(id);
    // The helper only logs and returns null. The exception is what stops the set-up.
    if (!StartingGrid)
        throw std::runtime_error(Format("the track has no grid \"{0}\"", id.GetName()));
}

void RaceGameMode::InitRaceGameState() {
    GetRaceGameState()->Init();
}

void RaceGameMode::InitRaceRules() {
    for (const Ref<BaseRaceRule>& rule : RaceRulesRoot().GetComponents<BaseRaceRule>()) {
        rule->Init();
        // Registered after the rule's Init and unregistered before its Uninit, so the mode listens
        // only in between.
        rule->Register({this, &RaceGameMode::OnRaceRuleVerified});
    }
}

void RaceGameMode::InitRaceGameComponents() {
    for (const auto& component : RaceGameComponentsRoot().GetComponents<BaseRaceGameComponent>())
        component->Init();
}

void RaceGameMode::InitTrackManager() {
    TrackManager::Instance()->Init();
}

Step<> RaceGameMode::InitAISystem() {
    co_await RaceAI::Instance()->Init();
}

// Spawning

Step<> RaceGameMode::SpawnCompetitors() {
    const std::shared_ptr<RaceEvent> race = Race();
    // This reorders the event's own list, whose indices become the grid slots in SpawnInParallel.
    // It therefore has to come before the spawning.
    if (StartingGrid->ForceLocalPlayerFirst)
        MoveLocalPlayerFirst(*race);
    // Checked before any template loads, so that a cast that does not fit fails with nothing
    // spawned.
    CheckCompetitorsFit(race->Competitors);

    SpawnCompetitorAssets assets;
    GetCompetitorsAssets(race->Competitors, assets);
    // The instances hold their own templates.
    const ScopeExit release([&assets] {
        // Runs however the coroutine is left, also by an exception from loading or spawning, which
        // is why it is set up before both.
        for (const AssetReference& reference : assets.TemplateAssets)
            reference.ReleaseAsset();
    });
    co_await LoadCompetitorAssets(assets);
    co_await SpawnInParallel(race);
}

void RaceGameMode::CheckCompetitorsFit(const RaceEventCompetitors& competitors) const {
    // Nine competitors on eight slots throw here, while fewer competitors than slots are fine.
    if (std::ssize(competitors) > StartingGrid->Count())
        throw std::runtime_error(
            Format("the grid has {0} slots for {1} competitors", StartingGrid->Count(), competitors.size()));
    // Called only for its exception: every competitor needs a controller before the spawning
    // begins.
    for (const auto& competitor : competitors)
        ControllerOf(*competitor);
}

Step<> RaceGameMode::LoadCompetitorAssets(SpawnCompetitorAssets assets) {
    // The first loop starts all the loads and the second waits for them, so that they overlap
    // instead of running one after another.
    for (const AssetReference& reference : assets.TemplateAssets) {
        if (!reference)
            throw std::runtime_error("a competitor's records leave one of its templates unset");
        reference.LoadAsset<Template>();
    }
    for (const AssetReference& reference : assets.TemplateAssets) {
        co_await reference.Handle();
        if (!reference.Handle().Succeeded())
            throw std::runtime_error(Format("the template {0} did not load", reference.RuntimeKey()));
    }
}

Step<> RaceGameMode::SpawnInParallel(std::shared_ptr<RaceEvent> race) {
    const auto failure = std::make_shared<std::exception_ptr>();
    std::vector<StepHandle> spawns;
    // The competitor's index is its slot. Guarded keeps each spawn's exception in the shared
    // pointer, which the steps own jointly with this method.
    for (int slot = 0; slot < std::ssize(race->Competitors); ++slot)
        spawns.push_back(StartStep(Guarded(SpawnOnSlot(race, race->Competitors[slot], slot), failure)));
    // Every spawn is awaited even after one has failed. The caller releases the templates once
    // this method is left, and no spawn may still be using them then.
    for (const StepHandle& spawn : spawns)
        co_await spawn;
    if (*failure)
        std::rethrow_exception(*failure);
}

// The shared pointers are taken by value, so that the coroutine keeps the race and the competitor
// alive while it is suspended.
Step<> RaceGameMode::SpawnOnSlot(std::shared_ptr<RaceEvent> race, std::shared_ptr<RaceEventCompetitor> competitor,
                                 int slot) {
    const Ref<RacePlayerController> controller = ControllerOf(*competitor);
    const Ref<Transform> place = (*StartingGrid)[slot];
    const SpawnedCompetitorData spawned =
        co_await SpawnCompetitor(race, competitor, place->Position(), place->Rotation());
    // The slot makes the names distinct: a root named Bike on slot 2 becomes Bike_2.
    spawned.Root->SetName(spawned.Root->Name() + Format("_{0}", slot));

    RacePlayerState& state = *controller->GetRacePlayerState();
    state.Vehicle = spawned.Vehicle;
    state.Driver = spawned.Driver;
    spawned.Driver->BindToVehicle(spawned.Vehicle);
    controller->AiComponent->SetConfiguration(Require(competitor->Data).AiData);
    // Follows the writes to the player state and the AI configuration, and for the local human
    // also tells the track manager. The hooks below thus find a controller that already has its
    // vehicle.
    controller->SetVehicle(spawned.Vehicle);

    OnCompetitorSpawned(*competitor, *spawned.Root, *controller);
    if (competitor->IsAI)
        OnAICompetitorSpawned(*competitor, *spawned.Root, *controller);
}

// The end of the race

void RaceGameMode::RaiseQuitRaceRequest(const std::string& playerId) {
    // The race ends before the request is raised, so whoever hears the request finds the results
    // in the race event. The restart and finish requests keep the same order.
    EndRace();
    if (RequestQuitRaceEvent)
        RaiseRequest(*RequestQuitRaceEvent, playerId);
}

void RaceGameMode::RaiseRestartRaceRequest(const std::string& playerId) {
    EndRace();
    if (RequestRestartRaceEvent)
        RaiseRequest(*RequestRestartRaceEvent, playerId);
}

void RaceGameMode::RaiseFinishRaceRequest(const std::string& playerId) {
    EndRace();
    if (RequestFinishRaceEvent)
        RaiseRequest(*RequestFinishRaceEvent, playerId);
}

void RaceGameMode::RaiseAcceptRaceResults(const std::string& playerId) {
    // Does not end the race, and neither does RaiseGoToRace. Both need their event to be set,
    // whereas the three requests above skip an unset one.
    RaiseRequest(*RequestAcceptRaceResultsRaceEvent, playerId);
}

void RaceGameMode::RaiseGoToRace(const std::string& playerId) {
    RaiseRequest(*RequestGoToRaceEvent, playerId);
}

void RaceGameMode::OnRaceRuleVerified(IRaceRule&) {
    // Several rules may be verified in one race, and only the first may end it. The players'
    // requests do not pass this test.
    if (!GetRaceGameState()->RaceFinished)
        EndRace();
}

void RaceGameMode::EndRace() {
    // Set before the results are built and the event is raised, so that a rule verified meanwhile
    // does not end the race again.
    GetRaceGameState()->RaceFinished = true;
    SetRaceEventResults();
    GameEvent::RaiseIfSet(RaceEndEvent);
}

void RaceGameMode::SetRaceEventResults() {
    const std::shared_ptr<RaceEvent> race = Race();
    RaceEventResults results;
    results.reserve(race->Competitors.size());
    // Results start in the order of the competitors. A negative comparison puts the first of two
    // ahead, and a tie keeps that order, so with the base comparison, which returns 0, the results
    // follow the grid.
    for (const auto& competitor : race->Competitors)
        results.push_back(GetCompetitorResult(*competitor, *ControllerOf(*competitor)));
    // Stable, so that equal results come out alike with every standard library.
    std::ranges::stable_sort(results, [this](auto& a, auto& b) { return CompetitorResultCompare(*a, *b) < 0; });
    race->SetResults(std::move(results));
}

std::shared_ptr<RaceEventResult> RaceGameMode::GetCompetitorResult(const RaceEventCompetitor& competitor,
                                                                   const RacePlayerController&) {
    const auto result = std::make_shared<RaceEventResult>();
    result->Id = competitor.Id;
    return result;
}

int RaceGameMode::CompetitorResultCompare(const RaceEventResult&, const RaceEventResult&) const {
    return 0;
}

// Tear-down

Step<> RaceGameMode::UninitCustom() {
    // Resetting the stage makes a second call do nothing. The comparisons rely on the order of the
    // enum: from Components, the rules, components and providers are undone and the AI is skipped.
    // The providers go last, after everything that may still read from them.
    const SetupStage reached = std::exchange(m_stage, SetupStage::None);
    if (reached >= SetupStage::AI)
        co_await UninitAISystem();
    if (reached >= SetupStage::Rules)
        UninitRaceRules();
    if (reached >= SetupStage::Components)
        UninitRaceGameComponents();
    if (reached >= SetupStage::Providers)
        UninitRaceGameState();
}

Step<> RaceGameMode::UninitPlayers() {
    // Skips players that were never started, and clears the flag so that a second call does
    // nothing.
    if (std::exchange(m_playersStarted, false))
        co_await GameMode::UninitPlayers();
}

Step<> RaceGameMode::UninitAISystem() {
    co_await RaceAI::Instance()->Uninit();
}

void RaceGameMode::UninitRaceRules() {
    for (const Ref<BaseRaceRule>& rule : RaceRulesRoot().GetComponents<BaseRaceRule>()) {
        rule->Unregister({this, &RaceGameMode::OnRaceRuleVerified});
        rule->Uninit();
    }
}

void RaceGameMode::UninitRaceGameComponents() {
    for (const auto& component : RaceGameComponentsRoot().GetComponents<BaseRaceGameComponent>())
        component->Uninit();
}

void RaceGameMode::UninitRaceGameState() {
    GetRaceGameState()->Uninit();
}

} // namespace Orvo::Velmora
