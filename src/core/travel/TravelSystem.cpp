/*
 * Moves the game from one scene to another through a chain of states, each a step that does its
 * work and sets the next state. DoTravel stores the request and starts Travel, which runs the
 * states until LOAD_COMPLETE. A transition scene stands in while the old scene is unloaded and the
 * new one loaded; the new scenes are held back until all are loaded, then activated. Other systems
 * take part through handler lists, whose handlers run one after another while the travel waits. If
 * the main scene fails to load, the chain skips to its closing states and TravelFailed is raised
 * at the end.
 */
#include "core/travel/TravelSystem.h"

#include "core/logging/LogManager.h"
#include "core/travel/SceneLayer.h"
#include "core/travel/SceneSystem.h"
#include "platform/assets/AssetStore.h"
#include "platform/device/Memory.h"
#include "platform/scene/Time.h"

namespace Orvo::Velmora {
namespace {

using enum LevelSystemState;

constexpr int ScenePriority = 10;

/// The pattern's last argument is the real time.
void LogStage(std::string_view pattern, const auto&... args) {
    // The time's index is therefore the number of the other arguments: {0} in a pattern without
    // any, {1} in one that names a scene.
    LogManager::Log(LogSeverity::LOG, LogManager::LOADSYSTEM_LOGCTX, pattern, args..., Time::RealNow());
}

// The two fixed flags are additive and addressable. Additive matters, as any other load would
// clear the records of the scenes still to be unloaded.
Step<> LoadAddressable(std::string scene, bool activate) {
    return SceneLayer::LoadScene(std::move(scene), true, true, activate, ScenePriority);
}

/// A handler that fails is logged and passed over, so that a travel always ends.
Step<> RunInTurn(HandlerList<Step<>()>::Entries handlers) {
    // The callers pass a snapshot because a handler may change its list while it runs:
    // WaitForTravelMoment unsubscribes itself from within its own call.
    for (const TravelSystem::TravelAction& handler : *handlers) {
        try {
            if (Step<> step = handler())
                co_await step;
            else
                co_await NextFrame();
        } catch (const std::exception& error) {
            Log::Error("A travel handler failed: {}", error.what());
        }
    }
}

} // namespace

REFLECT_ENUM(LoadingScreenMode, None, Show, ShowAndHide);

REFLECT(TravelSystem, BaseSystem<TravelSystem>) {
    FIELD(m_TransitionSceneName);
    FIELD(m_LoadingScenePrefab);
    FIELD(FallbackScene);
    FIELD(FallbackSceneData);
}

bool TravelSystem::DoTravel(std::string sceneToLoad, std::vector<std::string> additionalScenesToLoad,
                            LoadingScreenMode inLoadingScreenMode) {
    if (m_travelling)
        return false;

    // Has to be read before mSceneToLoad is overwritten. The target of the last travel is the
    // scene to leave; before the first travel there is none, and the active scene's name is used.
    mSceneToUnload = mSceneToLoad.value_or(Scenes::Active().Name());
    mSceneToLoad = std::move(sceneToLoad);
    // The previous travel left LOAD_COMPLETE here, on which the loop in Travel would end at once.
    // The reset also makes the subscriptions treat this travel's moments as still to come.
    mSystemState = SHOW_LOADING;
    mShowLoadingAnim = inLoadingScreenMode;
    mAdditionalScenesToLoad = std::move(additionalScenesToLoad);
    if (mSceneToLoad == mSceneToUnload)
        Log::Warning("Trying to travel to the same scene, {0} -> {1}", *mSceneToLoad, mSceneToUnload);

    m_failure.clear();
    m_travelling = true;
    StartStep(Travel());
    return true;
}

bool TravelSystem::CanTravelBack() const {
    // Before the first travel mSceneToLoad holds nothing, which differs from any name, so the way
    // back is open. After a travel to the fallback scene itself it is closed, even if that travel
    // failed.
    return !m_travelling && !FallbackScene.empty() && mSceneToLoad != FallbackScene;
}

bool TravelSystem::TravelBack() {
    // Checked before the configuration is replaced, because DoTravel would refuse during a travel,
    // and that travel's cast would already be overwritten.
    if (!CanTravelBack())
        return false;
    if (const Ref<SceneSystem> scenes = SceneSystem::Instance()) {
        // As a travel of the graphs to that scene makes it: one player, and no parameters of the failed scene.
        Asset<SceneData> cast = FallbackSceneData ? Clone(FallbackSceneData) : nullptr;
        if (cast) {
            cast->NumAI = 0;
            cast->NumHuman = 1;
            cast->Parameters = {};
        }
        scenes->SceneConfiguration = cast;
    }
    return DoTravel(FallbackScene, {}, LoadingScreenMode::ShowAndHide);
}

Step<> TravelSystem::HideLoadingScreen() {
    if (!m_LoadingInstance)
        co_return;
    // The member is cleared before the handlers run, so a second call during their waits returns
    // at once and does not release the screen twice.
    m_LoadingScenePrefab.ReleaseInstance(std::exchange(m_LoadingInstance, nullptr));
    co_await RunInTurn(OnLoadingSceneUnloaded.Snapshot());
}

bool TravelSystem::IsLoadComplete() const {
    return mSystemState == UNLOAD_TRANSITION_SCENE || mSystemState == HIDE_LOADING || mSystemState == LOAD_COMPLETE;
}

void TravelSystem::SubscribeToLoadComplete(const TravelAction& handler) {
    Subscribe(OnLoadComplete, handler, IsLoadComplete());
}

void TravelSystem::SubscribeToTravelComplete(const TravelAction& handler) {
    Subscribe(OnTravelComplete, handler, IsTravelComplete());
}

void TravelSystem::SubscribeToLoadingSceneUnloaded(const TravelAction& handler) {
    Subscribe(OnLoadingSceneUnloaded, handler, mSystemState == LOAD_COMPLETE || mSystemState == IDLE);
}

void TravelSystem::Subscribe(TravelActions& list, const TravelAction& handler, bool momentHasPassed) {
    // Added even when the moment has passed, so that the handler also hears of later travels; one
    // that wants a single call unsubscribes itself. A handler started here runs on its own, and no
    // travel waits for it.
    list.AddOnce(handler);
    if (momentHasPassed)
        StartStep(handler());
}

Step<> TravelSystem::Travel() {
    // Each state's step must set mSystemState before it ends; one that did not would be run again
    // in the next frame.
    while (mSystemState != LOAD_COMPLETE) {
        co_await RunState();
        co_await NextFrame();
    }
    // Over before its last handlers run, so that one of them may start the next travel.
    m_travelling = false;
    if (!m_failure.empty()) {
        Log::Error("The travel failed: {0}", m_failure);
        // The screen tells the player, and offers the way on.
        if (!m_LoadingInstance && m_LoadingScenePrefab)
            m_LoadingInstance = co_await m_LoadingScenePrefab.Instantiate(Owner());
        TravelFailed.Raise(m_failure);
    }
    // Runs after a failed travel too, so that a graph waiting for the end of the travel goes on.
    co_await RunInTurn(OnTravelComplete.Snapshot());
}

Step<> TravelSystem::RunState() {
    switch (mSystemState) {
    case SHOW_LOADING: return ShowLoading();
    case LOAD_TRANSITION_SCENE: return LoadTransitionScene();
    case UNLOAD_ADDITIONAL_SCENES: return UnloadAdditionalScenes();
    case UNLOAD_OLD_SCENE: return UnloadOldScene();
    case LOAD_NEW_SCENE: return LoadNewScene();
    case LOAD_ADDITIONAL_SCENES: return LoadAdditionalScenes();
    case ACTIVATE_SCENES: return ActivateScenes();
    case UNLOAD_TRANSITION_SCENE: return UnloadTransitionScene();
    case HIDE_LOADING: return HideLoading();
    case IDLE:
    case LOAD_COMPLETE: break;
    }
    return {};
}

Step<> TravelSystem::ShowLoading() {
    // A screen that an earlier travel left up serves for this one too.
    if (mShowLoadingAnim != LoadingScreenMode::None && !m_LoadingInstance) {
        if (m_LoadingScenePrefab)
            m_LoadingInstance = co_await m_LoadingScenePrefab.Instantiate(Owner());
        else
            Log::Warning("TravelSystem::Cannot instantiate loading prefab");
    }
    mSystemState = LOAD_TRANSITION_SCENE;
}

Step<> TravelSystem::LoadTransitionScene() {
    LogStage("LoadTransitionScene Started @ {0}");
    // Activated at once, unlike the scenes travelled to, because it has to stand in as soon as the
    // old scene goes.
    co_await LoadAddressable(m_TransitionSceneName, true);
    mSystemState = UNLOAD_ADDITIONAL_SCENES;
}

Step<> TravelSystem::UnloadAdditionalScenes() {
    // These are the additional scenes of the previous travel, noted by LoadAdditionalScenes; those
    // of this travel are not loaded yet.
    for (const std::string& scene : mNonPersistentAdditionalScenes) {
        LogStage("TravelSystem UNLOAD_ADDITIONAL_SCENES Started for {0} @ {1}", scene);
        co_await SceneLayer::UnloadScene(scene);
    }
    mNonPersistentAdditionalScenes.clear();
    mSystemState = UNLOAD_OLD_SCENE;
}

Step<> TravelSystem::UnloadOldScene() {
    // The handlers run while the old scene is still loaded, so that SceneSystem can shut down the
    // game mode before its surroundings are gone.
    co_await RunInTurn(OnPreTravel.Snapshot());
    LogStage("Starting UnloadAsync for {0} @ {1}", mSceneToUnload);
    // After a failed travel the scene to leave is the one that did not load. LoadNewScene removed
    // its record, so there is nothing to unload.
    if (SceneLayer::IsSceneLoaded(mSceneToUnload)) {
        co_await SceneLayer::UnloadScene(mSceneToUnload);
        LogStage("UnloadAsync Completed @ {0}");
    }
    // Destroyed objects keep their assets until the frame ends.
    co_await NextFrame();
    // A race left from its pause stands still until its scene is gone; the next scene's time runs.
    if (Time::Scale() == 0.0f)
        Time::SetScale(1.0f);
    // Done between the two scenes, so that the old one's unused assets are gone before the new
    // one's memory is needed.
    Assets().ReleaseUnused();
    // Else each circuit's memory would stay with the program after it is gone, and add up over changes of circuit.
    Memory::ReturnFreed();
    OnActiveSceneUnloaded.Raise(mSceneToUnload);
    LogStage("UnloadUnusedAssets Completed @ {0}");
    mSystemState = LOAD_NEW_SCENE;
}

Step<> TravelSystem::LoadNewScene() {
    LogStage("DoLoadAsync Started for {0} @ {1}", *mSceneToLoad);
    // Loaded but held back: ActivateScenes lets it start once the additional scenes are loaded as
    // well.
    co_await LoadAddressable(*mSceneToLoad, false);
    // Whatever failed to load is forgotten, so that a later travel tries it again.
    const std::shared_ptr<SceneLayer::SceneData> record = SceneLayer::GetSceneData(*mSceneToLoad);
    if (record && record->Handle.Status() == OperationStatus::Failed) {
        // Called only to take the record off the list. The local pointer keeps it alive, so its
        // error can still be read below.
        SceneLayer::GetSceneData(*mSceneToLoad, true);
        const ContentError* error = record->Handle.Exception();
        m_failure = Format("{0} could not be loaded: {1}", *mSceneToLoad, error ? error->what() : "it is damaged");
        mAdditionalScenesToLoad.clear();
        // Skips the additional scenes, the activation and the load complete handlers, but still
        // unloads the transition scene. From here on a filled m_failure is what tells HideLoading
        // and Travel that the travel failed.
        mSystemState = UNLOAD_TRANSITION_SCENE;
        co_return;
    }
    mSystemState = LOAD_ADDITIONAL_SCENES;
}

Step<> TravelSystem::LoadAdditionalScenes() {
    for (const std::string& scene : mAdditionalScenesToLoad) {
        LogStage("TravelSystem LOAD_ADDITIONAL_SCENES Started for {0} @ {1}", scene);
        co_await LoadAddressable(scene, false);
        // Noted here so that the next travel unloads it.
        mNonPersistentAdditionalScenes.push_back(scene);
    }
    mSystemState = ACTIVATE_SCENES;
}

Step<> TravelSystem::ActivateScenes() {
    LogStage("Activation Starting for {0} @ {1}", *mSceneToLoad);
    co_await SceneLayer::Activate(*mSceneToLoad);
    LogStage("Activation Completed for {0} @ {1}", *mSceneToLoad);
    // Made the active scene before OnActiveSceneLoaded is raised, so that its listeners already
    // find it active.
    if (const Ref<Scene> scene = SceneLayer::GetScene(*mSceneToLoad))
        Scenes::SetActive(scene);
    OnActiveSceneLoaded.Raise(*mSceneToLoad);

    for (const std::string& scene : std::exchange(mAdditionalScenesToLoad, {})) {
        co_await SceneLayer::Activate(scene);
        LogStage("Activation Completed for {0} @ {1}", scene);
    }
    // Set before the handlers run: one that subscribes during their waits is not in the snapshot,
    // and is started at once only because IsLoadComplete is already true.
    mSystemState = UNLOAD_TRANSITION_SCENE;
    co_await RunInTurn(OnLoadComplete.Snapshot());
}

Step<> TravelSystem::UnloadTransitionScene() {
    LogStage("Starting UnloadAsync for Transition scene @ {0}");
    // Must happen in every travel, failed or not, since a record left behind would make the next
    // load of the transition scene be refused.
    co_await SceneLayer::UnloadScene(m_TransitionSceneName);
    LogStage("UnloadAsync Completed @ {0}");
    mSystemState = HIDE_LOADING;
}

Step<> TravelSystem::HideLoading() {
    // In Show mode the screen stays until someone calls HideLoadingScreen. After a failure it
    // stays in every mode, as Travel needs it for the report.
    if (mShowLoadingAnim == LoadingScreenMode::ShowAndHide && m_failure.empty())
        co_await HideLoadingScreen();
    mSystemState = LOAD_COMPLETE;
}

} // namespace Orvo::Velmora
