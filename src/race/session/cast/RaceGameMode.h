// Turns a loaded track scene into a running race, and ends it. It spawns the competitors on the grid, starts the data
// providers, the rules, the game components, the track manager and the AI, and at the end writes the results into the
// race event. What happens between the start and the way back is its state machine's business.
#pragma once

#include "core/gamemode/GameMode.h"
#include "platform/assets/AssetReference.h"
#include "platform/math/OrderedMap.h"
#include "race/events/RaceEvent.h"
#include "race/session/cast/RaceGameState.h"

namespace Orvo::Velmora {

class Driver;
class IRaceRule;
class RacePlayerController;
class StartingGrid;
class Vehicle;

class RaceStartEvent : public GameEvent {};

class RaceGameMode : public GameMode {
public:
    struct SpawnCompetitorAssets {
        OrderedSet<AssetReference> TemplateAssets;
    };

    struct SpawnedCompetitorData {
        Ref<SceneObject> Root;
        Ref<Velmora::Vehicle> Vehicle;
        Ref<Velmora::Driver> Driver;
    };

    /// The first grid of that id in the loaded scenes. Logs an error when there is none.
    static Ref<Velmora::StartingGrid> FetchStartingGridHelper(ObjectId startingGridId);

    /// A set-up that fails is logged and abandoned, and SetupFailedEvent tells the state machine.
    Step<> Init() override;

    // These three end the race first, even one that has ended already.
    virtual void RaiseQuitRaceRequest(const std::string& playerId);
    virtual void RaiseRestartRaceRequest(const std::string& playerId);
    virtual void RaiseFinishRaceRequest(const std::string& playerId);
    void RaiseAcceptRaceResults(const std::string& playerId);
    void RaiseGoToRace(const std::string& playerId);

    Ref<Velmora::StartingGrid> GetStartingGrid() const { return StartingGrid; }
    Ref<RaceGameState> GetRaceGameState() const { return GameState.As<RaceGameState>(); }
    SceneObject& RaceRulesRoot() const { return raceRulesRoot ? *raceRulesRoot : Owner(); }
    SceneObject& RaceGameComponentsRoot() const { return raceGameComponentsRoot ? *raceGameComponentsRoot : Owner(); }

    template<class T>
    Ref<T> GetRaceRule() const {
        return RaceRulesRoot().GetComponent<T>();
    }
    template<class T>
    Ref<T> GetRaceGameComponent() const {
        return RaceGameComponentsRoot().GetComponent<T>();
    }

    Asset<RequestEvent> RequestQuitRaceEvent;
    Asset<RequestEvent> RequestRestartRaceEvent;
    Asset<RequestEvent> RequestFinishRaceEvent;
    Asset<RequestEvent> RequestAcceptRaceResultsRaceEvent;
    Asset<GameEvent> RaceStartEvent; ///< Raised by the state machine, never by this class.
    Asset<GameEvent> RaceEndEvent;   ///< The results are built. Also raised by a quit or a restart.
    Asset<RequestEvent> RequestGoToRaceEvent;
    Asset<GameEvent> SetupFailedEvent;
    Ref<SceneObject> raceRulesRoot;          ///< Unset: this object.
    Ref<SceneObject> raceGameComponentsRoot; ///< Likewise.

protected:
    Step<> InitCustom() override;
    void InitFSM() override;
    Step<> InitPlayers() override;
    Step<> UninitCustom() override;
    Step<> UninitPlayers() override;

    virtual void InitTrackManager();
    virtual Step<> SpawnCompetitors();
    virtual Step<SpawnedCompetitorData> SpawnCompetitor(std::shared_ptr<RaceEvent> raceEvent,
                                                        std::shared_ptr<RaceEventCompetitor> competitor, Vec3 position,
                                                        Quat rotation) = 0;
    /// Adds every template that spawning these competitors will need.
    virtual void GetCompetitorsAssets(const RaceEventCompetitors& competitors, SpawnCompetitorAssets& inoutAssets) = 0;
    virtual void OnCompetitorSpawned(const RaceEventCompetitor&, SceneObject& /*vehicle*/, RacePlayerController&) {}
    virtual void OnAICompetitorSpawned(const RaceEventCompetitor&, SceneObject& /*vehicle*/, RacePlayerController&) {}

    virtual void SetRaceEventResults();
    /// Here a result without a value, and every pair compares equal.
    virtual std::shared_ptr<RaceEventResult> GetCompetitorResult(const RaceEventCompetitor& competitor,
                                                                 const RacePlayerController& playerController);
    virtual int CompetitorResultCompare(const RaceEventResult& a, const RaceEventResult& b) const;
    virtual void EndRace();

    virtual void InitRaceRules();
    virtual void UninitRaceRules();
    virtual void OnRaceRuleVerified(IRaceRule& rule);
    virtual void InitRaceGameComponents();
    virtual void UninitRaceGameComponents();

    /// The race of this scene. Throws when the event is running none.
    std::shared_ptr<RaceEvent> Race() const;
    /// Throws when the cast has none for the competitor.
    Ref<RacePlayerController> ControllerOf(const RaceEventCompetitor& competitor) const;

private:
    /// How far the set-up has come, so that the tear-down undoes no more than was done.
    enum class SetupStage { None, Providers, Rules, Components, AI };

    void FetchStartingGrid();
    void CheckCompetitorsFit(const RaceEventCompetitors& competitors) const;
    Step<> LoadCompetitorAssets(SpawnCompetitorAssets assets);
    Step<> SpawnInParallel(std::shared_ptr<RaceEvent> race);
    Step<> SpawnOnSlot(std::shared_ptr<RaceEvent> race, std::shared_ptr<RaceEventCompetitor> competitor, int slot);
    void InitRaceGameState();
    void UninitRaceGameState();
    Step<> InitAISystem();
    Step<> UninitAISystem();

    Ref<Velmora::StartingGrid> StartingGrid;
    SetupStage m_stage = SetupStage::None;
    bool m_fsmStarted = false;
    bool m_playersStarted = false;
};

} // namespace Orvo::Velmora
