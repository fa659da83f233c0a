// Builds each scene's cast after a travel, behind the loading screen, and is how everything else reaches it.
// The game mode and the player controllers live for one scene; the states are handed on to their successors.
#pragma once

#include "core/foundation/BaseSystem.h"

namespace Orvo::Velmora {

class GameMode;
class GameState;
class PlayerController;
class PlayerState;
class SceneData;

class SceneSystem : public BaseSystem<SceneSystem> {
public:
    Step<> Uninit() override;
    void OnDestroy() override;

    /// These three give none when there are not that many.
    Ref<PlayerController> GetPlayerController(int index) const;
    Ref<PlayerController> GetHumanPlayerController(int idx = 0) const;
    Ref<PlayerController> GetLocalHumanPlayerController(int idx = 0) const;

    /// The current scene's game state when it is a State: none before the system wakes, or in a scene of another kind.
    template<class State>
    static Ref<State> CurrentGameStateAs() {
        const Ref<SceneSystem> scenes = Instance();
        return scenes ? scenes->CurrentGameState.As<State>() : nullptr;
    }

    void ReleasePlayerControllers();
    void ReleaseGameMode();
    void ReleaseGameState();

    Asset<SceneData> SceneConfiguration; ///< The cast of the scene being travelled to.
    Ref<GameMode> CurrentGameMode;
    Ref<GameState> CurrentGameState;
    std::vector<Ref<PlayerController>> PlayerControllers; ///< Humans first.

protected:
    void OnAwake() override;

private:
    Step<> OnPreTravel();
    Step<> OnSceneLoadComplete();
    Step<> AsyncSetupLoadedScene();
    Step<Ref<PlayerState>> AddPlayer(Asset<SceneData> cast, uint32_t index);
    Step<> ShutDownGameMode();
};

} // namespace Orvo::Velmora
