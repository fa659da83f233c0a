/*
 * Runs whole travels between small scenes and checks the order of the handlers, the loading
 * screen, the cast of players, pausing, and the scene layer underneath. The fixture writes scenes
 * and prefabs to files, then spawns a TravelSystem and a SceneSystem. A test usually sets a
 * configuration with SetCast() and calls Go(), which returns once the travel has completed; the
 * cast is then read from the scene system.
 */
#include "core/gamemode/GameMode.h"
#include "core/gamemode/GameState.h"
#include "core/gamemode/PlayerController.h"
#include "core/gamemode/PlayerState.h"
#include "core/travel/SceneData.h"
#include "core/travel/SceneLayer.h"
#include "core/travel/SceneSystem.h"
#include "core/travel/TravelSystem.h"
#include "platform/fsm/StateMachine.h"
#include "support/RuntimeTest.h"

namespace Orvo::Velmora {
namespace {

using testing::ElementsAre;

/// A player with no state machines of its own.
struct BarePlayerController : PlayerController {
    // An empty step counts as finished, so setting up the player has nothing to wait for.
    Step<> InitFSM() override { return {}; }
    void UninitFSM() override {}
};
REFLECT(BarePlayerController, PlayerController) {}

struct TravelTest : RuntimeTest {
    TravelTest() {
        // Each scene holds one object named after it, so finding that object by name tells whether
        // the scene is present.
        for (const std::string name : {"between", "town", "hills", "stands"})
            WriteFile("places/" + name + ".yaml", "objects: {" + name + ": {}}");
        WriteFile("curtain.yaml", "name: Curtain");
        // Choose ends in Calm if the parameter Mood is calm, and otherwise in Running. Pause works
        // as a toggle between Running and Paused, while Calm does not react to it.
        WriteFile("mode.yaml", R"(
            base: casts/machine
            GameMode: {FSMController: ., RequestPauseEvent: requests#Pause}
            FsmController: {FSMTransitions: [{GameEvent: requests#Pause, FSMEvent: Pause}]}
            StateMachine:
              Graph:
                variables: {FsmControllerGameObject: {object: .}}
                start: Choose
                states:
                  Choose:
                    actions: [StringEvaluateParamsFsmAction: {Evaluators: [{ParamName: Mood, Value: calm, Event: Calm}]}]
                    on: {Calm: Calm, Finished: Running}
                  Calm: {}
                  Running: {on: {Pause: Paused}}
                  Paused: {actions: [PauseGameFsmAction: {}], on: {Pause: Running}}
        )");
        WriteFile("requests.yaml", "assets: {Pause: {class: RequestEvent}}");
        WriteFile("state.yaml", "GameState: {}");
        WriteFile("player.yaml", "BarePlayerController: {}");
        WriteFile("player_state.yaml", "PlayerState: {}");
        travel =
            Spawn<TravelSystem>("TravelSystem: {m_TransitionSceneName: places/between, m_LoadingScenePrefab: curtain}");
        scenes = Spawn<SceneSystem>("SceneSystem: {}");
    }

    // Call this before Go(), because the cast is built during the travel. Extra fields go in
    // through `more` as YAML text; left empty, it leaves just a trailing comma.
    void SetCast(int humans, int others, std::string_view more = "") {
        scenes->SceneConfiguration = LoadText<SceneData>(fmt::format(
            "{{class: SceneData, GameModePrefab: mode, GameStatePrefab: state, PlayerControllerPrefab: player, "
            "PlayerStatePrefab: player_state, NumHuman: {}, NumAI: {}, {}}}",
            humans, others, more));
    }

    void Go(std::string scene, LoadingScreenMode mode = LoadingScreenMode::ShowAndHide,
            std::vector<std::string> more = {}) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(travel->DoTravel("places/" + scene, std::move(more), mode));
        // The first travel is still under way here, so a second one has to be refused.
        EXPECT_FALSE(travel->DoTravel("places/town", {}, mode));
        ASSERT_TRUE(RunUntil([&] { return travel->IsTravelComplete(); }));
    }

    std::vector<std::string> PlayerIds() const {
        std::vector<std::string> ids;
        for (const Ref<PlayerController>& player : scenes->PlayerControllers)
            ids.emplace_back(player->PlayerState->GUID.GetName());
        return ids;
    }

    std::string_view ModeState() const { return scenes->CurrentGameMode->GetComponent<StateMachine>()->ActiveState(); }

    Ref<TravelSystem> travel;
    Ref<SceneSystem> scenes;
};

TEST_F(TravelTest, RunsItsHandlersInOrderAndSwapsTheScenes) {
    Go("town", LoadingScreenMode::None, {"places/stands"});
    EXPECT_TRUE(SceneObject::FindByName("stands"));

    std::vector<std::string> trail;
    const auto note = [&](const char* moment) {
        // The moment is captured by value because the parameter is gone by the time the handler
        // runs; the trail is captured by reference and must outlive the travels.
        return TravelSystem::TravelAction(travel.Get(), [&trail, moment] {
            trail.push_back(moment);
            return Step<>();
        });
    };
    travel->SubscribeToPreTravel(note("leaving"));
    travel->SubscribeToLoadComplete(note("loaded"));
    travel->SubscribeToLoadingSceneUnloaded(note("revealed"));
    travel->SubscribeToTravelComplete(note("arrived"));
    travel->SubscribeToActiveSceneUnloaded(
        {travel.Get(), [&](const std::string& name) { trail.push_back("-" + name); }});
    travel->SubscribeToActiveSceneLoaded({travel.Get(), [&](const std::string& name) { trail.push_back("+" + name); }});
    // The travel to town is already over, so the three moments that still hold are run on
    // subscription, while "leaving" and the two scene handlers wait for the next travel. The
    // exchange empties the trail for that one.
    EXPECT_THAT(std::exchange(trail, {}), ElementsAre("loaded", "revealed", "arrived"))
        << "late subscribers start at once";

    Go("hills");
    EXPECT_THAT(trail, ElementsAre("leaving", "-places/town", "+places/hills", "loaded", "revealed", "arrived"));
    EXPECT_EQ(Scenes::Active().Name(), "hills");
    // The extra scene, the transition scene and the loading screen have to disappear along with
    // the old active scene.
    for (const char* gone : {"town", "stands", "between", "Curtain"})
        EXPECT_FALSE(SceneObject::FindByName(gone)) << gone;
}

TEST_F(TravelTest, AScreenLeftUpServesTheNextTravelToo) {
    Go("town", LoadingScreenMode::Show);
    Go("hills", LoadingScreenMode::Show);
    // Loading screens are children of the travel system, so a count of one shows that the second
    // travel reused the screen instead of adding another.
    EXPECT_EQ(travel->Owner().ChildCount(), 1);
    RunStep(travel->HideLoadingScreen());
    RunFrames();
    EXPECT_EQ(travel->Owner().ChildCount(), 0);
}

TEST_F(TravelTest, AMissingSceneOrRoleIsReportedAndTheTravelStillEnds) {
    // No file was written for this scene. Go() itself asserts that the travel completes.
    Go("atlantis");
    EXPECT_GE(TakeErrors("atlantis"), 1);

    SetCast(1, 0);
    // The curtain prefab has a name but no PlayerState, so building the cast fails and no game
    // mode is left behind.
    scenes->SceneConfiguration->PlayerStatePrefab = AssetReference("curtain");
    Go("town");
    EXPECT_EQ(TakeErrors("New PlayerState prefab has no PlayerState Component!!!"), 1);
    EXPECT_FALSE(scenes->CurrentGameMode);
}

TEST_F(TravelTest, TheCastIsBuiltAndItsStatesAreHandedOn) {
    SetCast(1, 2, "Parameters: {Mood: calm}");
    Go("town");
    // Humans come before the others, and each kind is numbered from 0.
    EXPECT_THAT(PlayerIds(), ElementsAre("PLAYER_0", "AI_0", "AI_1"));
    EXPECT_EQ(scenes->GetLocalHumanPlayerController(), scenes->GetPlayerController(0));
    EXPECT_EQ(ModeState(), "Calm");
    // The parameter was removed once the mode's graph had matched it, so it cannot decide a later
    // choice.
    EXPECT_FALSE(scenes->SceneConfiguration->Parameters.Has("Mood"));
    scenes->CurrentGameState->SetSessionId("s-1");
    scenes->GetPlayerController(1)->PlayerState->GUID = ObjectId("Rival");

    // States pass between players of the same kind. The first two of the three AI players take
    // over Rival and AI_1, the third gets a new state named by its index, AI_2, and the human's
    // state is dropped, which leaves three.
    SetCast(0, 3);
    Go("hills");
    EXPECT_THAT(PlayerIds(), ElementsAre("Rival", "AI_1", "AI_2"));
    EXPECT_EQ(scenes->CurrentGameState->SessionId(), "s-1");
    EXPECT_EQ(FindComponents<PlayerState>().size(), 3u);

    // Without a configuration there is no cast at all, and the previous one is removed too.
    scenes->SceneConfiguration = nullptr;
    Go("town");
    EXPECT_FALSE(FindComponent<GameState>());
    EXPECT_FALSE(scenes->GetPlayerController(0));
}

TEST_F(TravelTest, LosingTheFocusPausesOnceAndResumingRestoresFullSpeed) {
    SetCast(1, 1);
    Go("town");
    Time::SetScale(0.5f);

    // There are two players, and Pause is a toggle: if both asked for it, the mode would be back
    // in Running.
    Runtime::Current().SetFocus(false);
    EXPECT_EQ(ModeState(), "Paused");
    EXPECT_EQ(Time::Scale(), 0.0f);
    scenes->GetLocalHumanPlayerController()->RequestTogglePause();
    // Resuming sets the scale to 1, not to the 0.5 that held before the pause.
    EXPECT_EQ(Time::Scale(), 1.0f);
}

TEST_F(TravelTest, TheSceneLayerMatchesByTheLastPartOfAPath) {
    RunStep(SceneLayer::LoadScene("places/town", true, false, false, 0));
    EXPECT_FALSE(SceneObject::FindByName("town"));
    // Only "town" is compared, so this path counts as the scene loaded above and gives a warning
    // instead of a second copy.
    RunStep(SceneLayer::LoadScene("other/town", true, false, true, 0));
    EXPECT_EQ(TakeWarnings("Trying to load an already loaded scene other/town"), 1);

    // The scene was loaded without being activated, so its object can be found only from here on.
    RunStep(SceneLayer::Activate("town"));
    EXPECT_TRUE(SceneObject::FindByName("town"));
    RunStep(SceneLayer::UnloadScene("town"));
    EXPECT_FALSE(SceneObject::FindByName("town"));
}

} // namespace
} // namespace Orvo::Velmora
