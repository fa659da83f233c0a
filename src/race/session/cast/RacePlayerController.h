// One competitor's controller in a race: its vehicle, its race commands, the camera rig of whoever is watched, and the
// local player's requests to the game mode. It gets its vehicle during the spawn, before Init.
#pragma once

#include "core/gamemode/PlayerController.h"
#include "race/session/cast/RacePlayerState.h"

namespace Orvo::Velmora {

struct BaseCompetitorData;
class RacePlayerInputController;
class RaceViews;

/// A component on a vehicle that follows its player's life cycle.
class IRacePlayerComponent {
public:
    virtual ~IRacePlayerComponent() = default;

    virtual void Initialize() = 0;
    virtual void Uninitialize() = 0;
    virtual void OnPlayersInitialized() = 0;
};

class RacePlayerController : public PlayerController {
public:
    /// The first local human's controller; none outside a race, or in one without a human.
    static Ref<RacePlayerController> LocalHuman();

    void OnWake() override;
    Step<> Init() override;
    void ReceivePlayersInitialized() override;
    Step<> Uninit() override;
    /// The local human's speed is logged, so that a run's log shows that the race stands still in the pause.
    void SetPaused(bool isPaused) override;
    virtual void EnableVehiclePhys(bool /*enable*/) {}

    Ref<RacePlayerState> GetRacePlayerState() const { return PlayerState.As<RacePlayerState>(); }
    Ref<Velmora::Vehicle> GetVehicle() const { return Vehicle; }
    /// Those of the camera controller, which is on the same object if there is one.
    Ref<RaceViews> Views() const { return m_views; }
    /// The local human's also becomes the track manager's.
    void SetVehicle(Ref<Velmora::Vehicle> vehicle);
    /// Null for anyone but a local human.
    std::shared_ptr<BaseCompetitorData> GetLocalPlayerCompetitor() const;

    void RequestFinishRace(const std::string& playerId);
    void RequestQuitRace(const std::string& playerId);
    void RequestRestartRace(const std::string& playerId);
    void RequestAcceptRaceResults(const std::string& playerId);
    void RequestGoToRace(const std::string& playerId);

    Ref<RacePlayerInputController> PlayerInputController;
    Ref<Velmora::Vehicle> Vehicle;

protected:
    Step<> InitCamera() override;
    void InitInput() override;
    void UninitInput() override;

    static bool IsOnlyPlayer();
    /// The camera follows the local human, or else the scene's only player.
    bool IsWatched() const;

private:
    std::shared_ptr<BaseCompetitorData> FindCompetitorData() const;

    std::vector<Ref<IRacePlayerComponent>> m_playerComponents;
    Ref<RaceViews> m_views;
};

} // namespace Orvo::Velmora
