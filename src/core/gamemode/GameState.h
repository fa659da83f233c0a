// What the cast remembers about the scene: the backend session, its rewards, the players, and a state text that the
// graphs set and that raises an event for each of its values. Only the session id survives a travel.
#pragma once

#include "core/events/PayloadEvents.h"
#include "core/gamemode/ITransferrable.h"
#include "platform/scene/Component.h"

namespace Orvo::VKZ {
struct BikeStatusChange;
struct RewardsPresentationState;
struct SessionRewards;
} // namespace Orvo::VKZ

namespace Orvo::Velmora {

class PlayerState;

struct GameStateBundle {};

struct StateToGameStateBinding {
    std::string State;
    Asset<GameStateChangedEvent> Event;
};

class GameState : public Component, public ITransferrable<GameState> {
public:
    void CopyFrom(const GameState& other) override { m_SessionId = other.m_SessionId; }
    void PreTravel() override {}

    const std::optional<std::string>& SessionId() const { return m_SessionId; }
    /// Raises the success event, or for none the failure event.
    void SetSessionId(std::optional<std::string> sessionId);

    const std::shared_ptr<VKZ::SessionRewards>& Rewards() const { return m_Rewards; }
    virtual void SetResults(std::shared_ptr<VKZ::SessionRewards> rewards) { m_Rewards = std::move(rewards); }

    /// Empty until a graph sets it.
    const std::string& State() const { return m_state; }
    void SetState(std::string inState);
    Asset<GameStateChangedEvent> GetGameStateChangedEvent(std::string_view inState) const;

    Ref<PlayerState> GetPlayerState(ObjectId PlayerGUID) const;
    bool IsAIPlayerGUID(ObjectId PlayerId) const;

    Asset<GameEvent> StartSessionSuccess;
    Asset<GameEvent> StartSessionFailure;
    std::vector<StateToGameStateBinding> GameStateChangedEvents;

    std::shared_ptr<VKZ::RewardsPresentationState> RewardsPresentationState; ///< None until the rewards need it.
    std::shared_ptr<VKZ::BikeStatusChange> BikeStatusChange;
    std::shared_ptr<Velmora::GameStateBundle> GameStateBundle;
    std::vector<Ref<PlayerState>> PlayerStates; ///< In the order of the player controllers.

private:
    std::optional<std::string> m_SessionId;
    std::shared_ptr<VKZ::SessionRewards> m_Rewards;
    std::string m_state;
};

} // namespace Orvo::Velmora
