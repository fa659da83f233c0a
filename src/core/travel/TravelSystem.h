// Moves the game from one scene to another, behind a loading screen and by way of a small transition scene.
// Others take part through handlers; those that return a step are run one after another and waited for.
//
// A scene that cannot be loaded ends its travel with the loading screen up, and TravelFailed tells it what failed, so
// that the player may travel back to the fallback scene or quit: a failed travel is never a screen without a way out.
#pragma once

#include "core/foundation/BaseSystem.h"
#include "core/travel/SceneData.h"
#include "platform/assets/AssetReference.h"

namespace Orvo::Velmora {

/// The states do not run in the order of their values: LOAD_TRANSITION_SCENE comes second.
enum class LevelSystemState {
    IDLE,
    SHOW_LOADING,
    UNLOAD_ADDITIONAL_SCENES,
    UNLOAD_OLD_SCENE,
    LOAD_TRANSITION_SCENE,
    LOAD_NEW_SCENE,
    LOAD_ADDITIONAL_SCENES,
    ACTIVATE_SCENES,
    UNLOAD_TRANSITION_SCENE,
    HIDE_LOADING,
    LOAD_COMPLETE,
};

enum class LoadingScreenMode {
    None,
    Show, ///< Left up until HideLoadingScreen.
    ShowAndHide,
};

class TravelSystem : public BaseSystem<TravelSystem> {
public:
    using TravelAction = Handler<Step<>()>;
    using SceneTravelAction = Handler<void(const std::string& sceneName)>;

    /// False, with nothing changed, while another travel runs.
    bool DoTravel(std::string sceneToLoad, std::vector<std::string> additionalScenesToLoad,
                  LoadingScreenMode inLoadingScreenMode);
    /// Runs no handler when no loading screen is up.
    Step<> HideLoadingScreen();

    LevelSystemState State() const { return mSystemState; }
    /// The new scenes are active.
    bool IsLoadComplete() const;
    /// False before the first travel.
    bool IsTravelComplete() const { return mSystemState == LevelSystemState::LOAD_COMPLETE && !IsTravelling(); }
    bool IsTravelling() const { return m_travelling; }
    /// What the last travel could not load, and why; empty when it loaded all.
    const std::string& Failure() const { return m_failure; }
    /// Whether TravelBack would start a travel.
    bool CanTravelBack() const;
    /// To the fallback scene, with its cast, after a failed travel. False when it cannot.
    bool TravelBack();

    // A handler is listed once however often it subscribes. The second to fourth also start it at once, unawaited, when
    // their moment has already passed.
    void SubscribeToPreTravel(const TravelAction& handler) { OnPreTravel.AddOnce(handler); }
    void SubscribeToLoadComplete(const TravelAction& handler);
    void SubscribeToTravelComplete(const TravelAction& handler);
    void SubscribeToLoadingSceneUnloaded(const TravelAction& handler);
    void SubscribeToActiveSceneUnloaded(const SceneTravelAction& handler) { OnActiveSceneUnloaded.AddOnce(handler); }
    void SubscribeToActiveSceneLoaded(const SceneTravelAction& handler) { OnActiveSceneLoaded.AddOnce(handler); }

    void UnsubscribeFromPreTravel(const TravelAction& handler) { OnPreTravel.Remove(handler); }
    void UnsubscribeFromLoadComplete(const TravelAction& handler) { OnLoadComplete.Remove(handler); }
    void UnsubscribeFromTravelComplete(const TravelAction& handler) { OnTravelComplete.Remove(handler); }
    void UnsubscribeToLoadingSceneUnloaded(const TravelAction& handler) { OnLoadingSceneUnloaded.Remove(handler); }
    void UnsubscribeToActiveSceneUnloaded(const SceneTravelAction& handler) { OnActiveSceneUnloaded.Remove(handler); }
    void UnsubscribeToActiveSceneLoaded(const SceneTravelAction& handler) { OnActiveSceneLoaded.Remove(handler); }

    std::string m_TransitionSceneName;
    AssetReference m_LoadingScenePrefab;
    /// Where a player goes back to from a failed travel; none offers only to quit.
    std::string FallbackScene;
    Asset<SceneData> FallbackSceneData;
    /// Raised with Failure() as a failed travel ends, with the loading screen still up.
    Signal<const std::string&> TravelFailed;

private:
    using TravelActions = HandlerList<Step<>()>;

    Step<> Travel();
    Step<> RunState();
    Step<> ShowLoading();
    Step<> LoadTransitionScene();
    Step<> UnloadAdditionalScenes();
    Step<> UnloadOldScene();
    Step<> LoadNewScene();
    Step<> LoadAdditionalScenes();
    Step<> ActivateScenes();
    Step<> UnloadTransitionScene();
    Step<> HideLoading();
    void Subscribe(TravelActions& list, const TravelAction& handler, bool momentHasPassed);

    TravelActions OnPreTravel;
    TravelActions OnLoadComplete;
    TravelActions OnLoadingSceneUnloaded;
    TravelActions OnTravelComplete;
    Signal<const std::string&> OnActiveSceneUnloaded;
    Signal<const std::string&> OnActiveSceneLoaded;

    std::vector<std::string> mNonPersistentAdditionalScenes; ///< Loaded by the last travel, unloaded by the next.
    std::vector<std::string> mAdditionalScenesToLoad;
    std::optional<std::string> mSceneToLoad;
    std::string mSceneToUnload;
    LevelSystemState mSystemState = LevelSystemState::IDLE;
    LoadingScreenMode mShowLoadingAnim = LoadingScreenMode::None;
    Ref<SceneObject> m_LoadingInstance;
    std::string m_failure;
    bool m_travelling = false;
};

} // namespace Orvo::Velmora
