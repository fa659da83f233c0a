// The data of a race scene: the event being run, which it takes over from the previous scene's state, and the data
// providers, through which everything else learns how the race stands.
#pragma once

#include "core/gamemode/GameState.h"
#include "core/gamemode/RaceEventCarrier.h"
#include "vehicle/rider/RaceStanding.h"

namespace Orvo::Velmora {

class BaseRaceDataProvider;

/// Its race event is a single race, or a composite whose current child is this scene's.
class RaceGameState : public GameState, public RaceEventCarrier, public RaceStanding {
public:
    /// The scene system's game state; none outside a race.
    static Ref<RaceGameState> Current();

    void CopyFrom(const GameState& other) override;
    /// Raises the success event, or for no rewards the failure event.
    void SetResults(std::shared_ptr<VKZ::SessionRewards> rewards) override;
    /// In the results of the race event's current race.
    std::optional<int> LocalHumanPlace() const override;

    /// Initialises the providers. The game mode calls it once every competitor has spawned.
    virtual void Init();
    void Uninit();

    /// Those on the root and below it, in the order of the tree.
    std::vector<Ref<BaseRaceDataProvider>> GetAllRaceDataProviders() const;
    /// Looks on the root itself only.
    template<class T>
    Ref<T> GetRaceDataProvider() const {
        return DataProvidersRoot->GetComponent<T>();
    }
    /// For a caller that cannot go on without it: throws MissingReference for none.
    template<class T>
    T& RequireProvider() const {
        return *GetRaceDataProvider<T>();
    }
    /// The first provider on an object of that name; none if that one is no T.
    template<class T>
    Ref<T> GetRaceDataProvider(std::string_view name) const {
        return FindProvider(name).As<T>();
    }

    Ref<SceneObject> DataProvidersRoot;
    bool RaceFinished = false;
    Asset<GameEvent> OnRewardsAssignSuccess;
    Asset<GameEvent> OnRewardsAssignFailure;

private:
    Ref<Component> FindProvider(std::string_view name) const;
};

} // namespace Orvo::Velmora

namespace Orvo::VKZ {

class LapsRaceGameState : public RaceGameState {};
class TutorialRaceGameState : public RaceGameState {};

class OvertakeRaceGameState : public RaceGameState {
public:
    /// The local player starts a lap down.
    void Init() override;
};

} // namespace Orvo::VKZ
