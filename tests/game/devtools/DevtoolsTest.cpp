// The developer tools in a race of the shipped game: the race's debug panel, the rewards cheat and the debug race
// set-up.
#include "ai/filters/AIMotorbikeRidingStyleInputFilter.h"
#include "career/menu/VKZMainGameState.h"
#include "career/quests/VKZQuestDBItem.h"
#include "career/session/SessionAspect.h"
#include "core/devtools/DevtoolsSystem.h"
#include "core/fsm/FsmController.h"
#include "db/VKZGameDBSystem.h"
#include "game/devtools/RaceDebugViewController.h"
#include "game/devtools/SessionCheats.h"
#include "platform/input/Input.h"
#include "platform/scene/Time.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/text/Label.h"
#include "render/camera/views/PlayerCameraController.h"
#include "render/postprocess/PostProcessCameraData.h"
#include "support/game/RaceTest.h"
#include "ui/views/HUD.h"

namespace Orvo::VKZ {
namespace {

// Opens the debug panel through the human player's HUD, so a test has to call GoToRace before
// ShowPanel.
class RaceDebugViewTest : public RaceTest {
public:
    /// Shown by the player's race HUD, as a developer would show it.
    Ref<RaceDebugViewController> ShowPanel() {
        const Ref<HUD> hud = Human()->GetHud(Human()->GetComponentInChildren<FsmController>());
        const auto view =
            hud->ShowView(DevtoolsSystem::Instance()->RaceDebugViewPrefab, true).As<RaceDebugViewController>();
        RunFrames();
        return view;
    }

    // Presses at the centre of the button's screen rectangle through scripted input rather than
    // calling the handler, so the button's placement and wiring are tested too. The tests run a
    // few frames after each click before they look at the result.
    static void Click(SceneObject& button) { Input::Script().Click(UI::Rectangle::Of(button).ScreenRect().Center()); }
};

TEST_F(RaceDebugViewTest, ItsButtonOpensThePanelOnlyInTheRaceAndHidesTheOnScreenControlsMeanwhile) {
    GoToRace({.Riders = 2});
    const Ref<RaceDebugViewController> panel = ShowPanel();
    const Ref<SceneObject> open = panel->Owner().FindChild("Open");
    const Ref<ViewController> controls = panel->Hud->GetViewById(ObjectId("Controls"));
    ASSERT_TRUE(panel && open && controls);

    // Makes sure that the first click falls before the start, where the button must do nothing.
    // Without this check the panel could stay shut for some other reason and the test would not
    // notice.
    ASSERT_EQ(State()->State(), "Semaphore");
    Click(*open);
    RunFrames(3);
    EXPECT_FALSE(panel->DebugViewRoot->IsActiveSelf()) << "before the start";

    RunUntilStart();
    Click(*open);
    RunFrames(3);
    EXPECT_TRUE(panel->DebugViewRoot->IsActiveSelf());
    EXPECT_FALSE(controls->Owner().IsActiveSelf());
    Click(*open);
    RunFrames(3);
    EXPECT_FALSE(panel->DebugViewRoot->IsActiveSelf());
    EXPECT_TRUE(controls->Owner().IsActiveSelf());

    // With the reference taken away, toggling has to log one error and carry on instead of
    // following a null.
    panel->DebugViewRoot = nullptr;
    panel->ToggleDebugView();
    EXPECT_EQ(TakeErrors("RaceDebugViewController has no DebugViewRoot reference!"), 1);
}

TEST_F(RaceDebugViewTest, ItsSlidersSetThePhysicsRateAndTheTimeScale) {
    GoToRace({.Riders = 2});
    RunUntilStart();
    const Ref<RaceDebugViewController> panel = ShowPanel();
    panel->ToggleDebugView();

    struct Case {
        float Slider;
        float Step;
        std::string_view Text;
    };
    // The three cases lie on a line: the step is 0.02 minus 0.01 times the slider, so 0.5 gives
    // 0.015 seconds. The text shows the inverse as a rate with two decimals, and 1 / 0.015 is
    // 66.67.
    for (const Case& c : {Case{0.5f, 0.015f, "66.67"}, Case{0.0f, 0.02f, "50.00"}, Case{1.0f, 0.01f, "100.00"}}) {
        panel->PhysFPSSlider->SetValue(c.Slider);
        EXPECT_FLOAT_EQ(Time::FixedDelta(), c.Step) << c.Slider;
        EXPECT_EQ(panel->PhysFPSText->Text, c.Text) << c.Slider;
    }
    panel->PhysFPSSlider->SetValue(0.5f);
    // Three seconds at 0.015 seconds a step make 200 steps; the margin of 2 allows for where the
    // frames begin and end. This is measured before the time scale is changed, as the scale would
    // alter the count.
    const int stepsBefore = Time::FixedStepCount();
    RunSeconds(3.0);
    EXPECT_NEAR(Time::FixedStepCount() - stepsBefore, 200, 2) << "the physics runs at 66.67 steps a second";

    panel->TimescaleSlider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(Time::Scale(), 0.5f);
    EXPECT_EQ(panel->TimeScaleText->Text, "0.5");

    // The speed in km/h, while the panel is open.
    panel->TimescaleSlider->SetValue(1.0f);
    // A speed of 20 m/s is 72 km/h. The pattern checks for two decimals and lets the figure fall
    // just below 72, as in 71.95, and the numeric check then holds it within 0.1.
    Carry(HumanBike(), 20.0f);
    RunFrames(5);
    EXPECT_THAT(panel->VehicleSpeedText->Text, testing::MatchesRegex("7[12]\\.[0-9][0-9]"));
    EXPECT_NEAR(std::stof(panel->VehicleSpeedText->Text), 72.0f, 0.1f);

    // Its figures are written in place, frame after frame.
    const auto slide = [&] {
        // Two different values are set in turn, so that every pass really changes both figures and
        // has to write their texts again. UpdateValues is called directly, which keeps the
        // allocations of a whole frame out of the count.
        for (const float value : {0.25f, 0.75f}) {
            panel->PhysFPSSlider->SetValue(value);
            panel->TimescaleSlider->SetValue(value);
            panel->UpdateValues();
        }
    };
    // The first pass is not counted: it lets the texts grow whatever storage they need. The second
    // pass writes the same figures and must not allocate at all.
    slide();
    const size_t allocations = AllocationCount();
    slide();
    EXPECT_EQ(AllocationCount(), allocations);
}

TEST_F(RaceDebugViewTest, ItsCheckMarksShowTheGyroscopeAndTheCamerasEffectsAndItsButtonsFlipThem) {
    GoToRace({.Riders = 2});
    RunUntilStart();
    const Ref<RaceDebugViewController> panel = ShowPanel();
    const Ref<PostProcessCameraData> effects = panel->FindPostProcessCameraData();
    ASSERT_TRUE(effects);
    // Sets a known mix before the panel opens, so the marks checked below must come from the
    // camera's data. Bloom is not flipped anywhere in this test, and shows that the other passes
    // are changed without disturbing it.
    effects->EnabledPasses = PostProcessPassType::ColorGrading | PostProcessPassType::Bloom;
    panel->ToggleDebugView();
    EXPECT_TRUE(panel->colorGradingCheckBox->IsEnabled());
    EXPECT_FALSE(panel->motionBlurCheckBox->IsEnabled());
    EXPECT_FALSE(panel->fxaaCheckBox->IsEnabled());
    EXPECT_FALSE(panel->m_GyroEnabledCheckBox->IsEnabled());

    // Two clicks on the same button must lead back to this exact value: the first adds the
    // MotionBlur flag and the second removes it, with the other flags unchanged.
    const PostProcessPassType original = effects->EnabledPasses;
    Click(*panel->DebugViewRoot->FindChild("MotionBlur"));
    RunFrames(3);
    EXPECT_EQ(effects->EnabledPasses, original | PostProcessPassType::MotionBlur);
    EXPECT_TRUE(panel->motionBlurCheckBox->IsEnabled());
    Click(*panel->DebugViewRoot->FindChild("MotionBlur"));
    RunFrames(3);
    EXPECT_EQ(effects->EnabledPasses, original);
    EXPECT_FALSE(panel->motionBlurCheckBox->IsEnabled());

    panel->ToggleColorGrading();
    panel->ToggleFXAA();
    // Starting from ColorGrading and Bloom, the first call removes ColorGrading and the second
    // adds FXAA, which leaves Bloom and FXAA.
    EXPECT_EQ(effects->EnabledPasses, PostProcessPassType::Bloom | PostProcessPassType::FXAA);
    EXPECT_FALSE(panel->colorGradingCheckBox->IsEnabled());
    EXPECT_TRUE(panel->fxaaCheckBox->IsEnabled());

    Click(*panel->DebugViewRoot->FindChild("Gyroscope"));
    RunFrames(3);
    EXPECT_TRUE(Input::IsGyroscopeEnabled());
    EXPECT_TRUE(panel->m_GyroEnabledCheckBox->IsEnabled());

    // The button and ToggleAIControlled flip the same flag, so the click turns it on and the
    // direct call turns it off again.
    Click(*panel->DebugViewRoot->FindChild("AI"));
    RunFrames(3);
    EXPECT_TRUE(Human()->PlayerState->IsAIControlled);
    panel->ToggleAIControlled();
    EXPECT_FALSE(Human()->PlayerState->IsAIControlled);

    const auto ridingStyle = HumanBike()->GetComponentInChildren<Velmora::AIMotorbikeRidingStyleInputFilter>();
    ASSERT_TRUE(ridingStyle);
    Click(*panel->DebugViewRoot->FindChild("AIOverlay"));
    RunFrames(3);
    EXPECT_TRUE(ridingStyle->IsInputDebugShown());
    EXPECT_FALSE(ridingStyle->InputDebugStatus().empty());
    panel->ToggleAIInputDebug();
    EXPECT_FALSE(ridingStyle->IsInputDebugShown());
}

/// Answers the session calls as it is told, and notes what it was asked.
class ScriptedSessionAspect final : public SessionAspect {
public:
    // The answer comes a frame late, so the caller has to wait for it. The arguments are read only
    // after that wait; they are taken by value, which keeps them alive in the coroutine while it
    // is suspended.
    Step<> StartSession(std::string playerId, StartSessionArgs args,
                        std::shared_ptr<StartSessionAspectOperationResult> result) override {
        co_await NextFrame();
        Calls.push_back("start " + playerId + " " + args.TrackId);
        Answer(*result, StartAnswer);
    }

    Step<> EndSession(std::string playerId, EndSessionArgs args,
                      std::shared_ptr<EndSessionAspectOperationResult> result) override {
        co_await NextFrame();
        Calls.push_back("end " + playerId + " " + args.SessionId);
        Answer(*result, EndAnswer);
    }

    std::optional<SessionStartResponse> StartAnswer; ///< None fails the call.
    // Separate from StartAnswer, so that a session can open and then fail to close.
    std::optional<SessionEndResponse> EndAnswer;
    std::vector<std::string> Calls;

private:
    // Fills in the result that the caller shares. Success and CallResponse are both derived from
    // the same optional and so cannot disagree, and an error is added only when there is no
    // answer.
    template<class T>
    static void Answer(SessionAspectOperationResult<T>& result, const std::optional<T>& answer) {
        result.Success = answer.has_value();
        result.CallResponse = answer;
        if (!answer)
            result.Error = AspectError{.Error = "unreachable"};
    }
};

class RewardsCheatTest : public RaceTest {
public:
    // Writes a small page to serve as the rewards flow before any cheat names it as its prefab.
    // Its machine starts in Idle, which has no actions or transitions of its own, so the flow is
    // still open when a test looks for it.
    RewardsCheatTest() {
        WriteFile("rewards_page.yaml", R"(
            base: casts/machine
            StateMachine:
              Graph:
                variables: {FsmControllerGameObject: {object: .}}
                start: Idle
                states: {Idle: {}, Exit: {actions: [FsmExitFsmAction: {}]}}
        )");
    }

    // P1 and aldmere come back in the recorded calls, as in "start P1 aldmere". The scripted
    // aspect is put in place after spawning, so StartFlow may be run only on the cheat this
    // returns.
    Ref<CheatSpawnRewardsPage> MakeCheat() {
        const auto cheat = Spawn<CheatSpawnRewardsPage>("CheatSpawnRewardsPage: {m_PlayerId: P1, m_StartSessionArgs: "
                                                        "{TrackId: aldmere}, m_FsmPrefab: rewards_page}");
        cheat->m_SessionAspect = *Aspect;
        return cheat;
    }

    // Builds an answer with a fixed race reward and one quest reward of 10 XP for each id, in the
    // order given. An empty list leaves the race reward alone.
    static SessionEndResponse Rewards(std::vector<std::string> quests) {
        SessionEndResponse answer;
        answer.Rewards.emplace().raceReward = RaceReward{.SoftCurrency = 120, .XP = 40};
        for (std::string& quest : quests) {
            QuestReward reward;
            reward.questId = std::move(quest);
            reward.XP = 10;
            answer.Rewards->questRewards.push_back(std::move(reward));
        }
        return answer;
    }

    std::shared_ptr<ScriptedSessionAspect> Aspect = std::make_shared<ScriptedSessionAspect>();
};

TEST_F(RewardsCheatTest, AFailedCallIsLoggedAndEndsTheFlowWithNothingHandedOut) {
    GoToRace({.Riders = 2});
    RunUntilStart();
    const Ref<CheatSpawnRewardsPage> cheat = MakeCheat();

    // StartAnswer is still empty, so opening fails, and no "end" call may follow a session that
    // was never opened.
    RunStep(cheat->StartFlow());
    EXPECT_THAT(Aspect->Calls, testing::ElementsAre("start P1 aldmere"));
    EXPECT_EQ(TakeErrors("Error in OpenSession  Error: unreachable"), 1);

    Aspect->StartAnswer = SessionStartResponse{.sessionId = "S1"};
    RunStep(cheat->StartFlow());
    // The record is not cleared between runs: the first start is from the failed run, and the
    // second start and the end belong to this one.
    EXPECT_THAT(Aspect->Calls, testing::ElementsAre("start P1 aldmere", "start P1 aldmere", "end P1 S1"));
    EXPECT_EQ(TakeInfos("Session S1 opened"), 1);
    EXPECT_EQ(TakeErrors("Cannot close Session S1  Error: unreachable"), 1);
    EXPECT_EQ(TakeInfos("successfully closed"), 0);
    EXPECT_FALSE(State()->Rewards());
    EXPECT_FALSE(cheat->m_Child);
}

TEST_F(RewardsCheatTest, ASessionsRewardsGoToTheGameStateAndTheQuestsAndEachRunOpensTheRewardsFlowAfresh) {
    GoToRace({.Riders = 2});
    RunUntilStart();
    // The quest has to be in the table before the flow runs, because results are matched to quests
    // by id.
    VKZQuestsDBTable& quests = *GameDBSystem::Instance()->QuestsTable();
    const auto quest = MakeAsset<VKZQuestDBItem>();
    quest->Id = ObjectId("daily-1");
    quest->Definition.Id = "daily-1";
    quests.AddItem(quest);
    const Ref<CheatSpawnRewardsPage> cheat = MakeCheat();
    EventCounter assigned("events/race#RewardsAssigned");
    // Kept only to be compared afterwards: the test asks that handing out rewards changes the
    // presentation state, not what it becomes.
    const auto presentation = State()->RewardsPresentationState;

    Aspect->StartAnswer = SessionStartResponse{.sessionId = "S1"};
    // The unknown id comes first on purpose: it must log its error and not stop the quest after it
    // from getting its reward.
    Aspect->EndAnswer = Rewards({"unknown", "daily-1"});
    RunStep(cheat->StartFlow());
    EXPECT_EQ(TakeInfos("Session S1 successfully closed"), 1);
    EXPECT_EQ(TakeErrors("trying to set Quest Results for non existing quest id = unknown"), 1);
    ASSERT_TRUE(State()->Rewards());
    EXPECT_EQ(State()->Rewards()->raceReward->SoftCurrency, 120);
    EXPECT_EQ(assigned.Count, 1);
    EXPECT_NE(State()->RewardsPresentationState, presentation);
    ASSERT_TRUE(quest->QuestReward && quest->ProgressData);
    EXPECT_EQ(quest->QuestReward->XP, 10);
    // The answer carried only an id and XP for this quest, so completion and full progress are set
    // by the handing out itself.
    EXPECT_TRUE(quest->ProgressData->Completed);
    EXPECT_EQ(quest->ProgressData->Progress, 1.0f);

    const Ref<FsmController> player = Human()->GetComponentInChildren<FsmController>();
    const Ref<FsmController> first = cheat->m_Child;
    ASSERT_TRUE(first);
    // The rewards flow has to run as a child of the player's own state machine, not on its own.
    EXPECT_EQ(player->GetChildController(), first);

    Aspect->StartAnswer = SessionStartResponse{.sessionId = "S2"};
    Aspect->EndAnswer = Rewards({});
    RunStep(cheat->StartFlow());
    // The Ref held in first tests false once its object is gone, so frames are run to let the
    // removal happen before it is checked.
    RunFrames();
    EXPECT_FALSE(first) << "the earlier rewards flow is gone";
    ASSERT_TRUE(cheat->m_Child);
    EXPECT_EQ(player->GetChildController(), cheat->m_Child);
    // The second answer has no quest rewards, so an empty list shows that the new rewards replace
    // the earlier ones and are not added to them.
    EXPECT_TRUE(State()->Rewards()->questRewards.empty());
}

using DebugRaceSetUpTest = RaceTest;

TEST_F(DebugRaceSetUpTest, TheDebugRaceSetUpGivesTheMenuACopyOfTheConfigurationAndTheRider) {
    BootToMenu();
    const auto authored = Assets().Load<VKZDynamicRaceConfiguration>("database/race_configurations#QuickRace");
    const auto rider = GameDBSystem::Instance()->DefaultDriver;
    // Doubled braces are how fmt writes a literal brace; only the single pair in quotes is filled,
    // with the rider's asset address.
    RunActions(fmt::format("[VKZDebugConfigurationFSMAction: {{DynamicConf: database/race_configurations#QuickRace, "
                           "Driver: '{}'}}]",
                           rider->AssetAddress()));

    const VKZMainGameState& menu = *VKZMainGameState::Current();
    ASSERT_TRUE(menu.RaceConfParameters);
    // The record itself must be new, while the mode, track and constraints it refers to stay the
    // same objects as in the authored one. The exact type is checked because a copy made as the
    // base class would lose the fields of the derived one.
    EXPECT_NE(menu.RaceConfParameters, authored) << "a record of its own";
    EXPECT_TRUE(menu.RaceConfParameters->IsExactly<VKZDynamicRaceConfiguration>());
    EXPECT_EQ(menu.RaceConfParameters->GameModeConf, authored->GameModeConf);
    EXPECT_EQ(menu.RaceConfParameters->TrackConf, authored->TrackConf);
    EXPECT_EQ(menu.RaceConfParameters->AIConstraints, authored->AIConstraints);
    EXPECT_EQ(menu.CurrentDriver, rider);
}

TEST_F(DebugRaceSetUpTest, ACopiedConfigurationKeepsTheFieldsOfItsOwnClassAndNotTheId) {
    BootToMenu();
    VKZDynamicRaceConfiguration source;
    // One condition is filled and one is left empty, so the size check shows that empty entries
    // are copied as well.
    source.StepConditions = {{.Weather = Assets().Load<DBWeather>("database/conditions#Rainy")}, {}};
    source.TrackConf = Assets().Load<VKZDynamicRaceConfiguration>("database/race_configurations#QuickRace")->TrackConf;
    source.Id = ObjectId("Source");
    VKZDynamicRaceConfiguration copy;
    copy.Id = ObjectId("Copy");
    // Copying through a reference to the base class shows that the call still reaches the derived
    // class's version, without which StepConditions would not arrive.
    DynamicRaceConfiguration& asTheFramework = copy;
    asTheFramework.CopyFrom(source);

    ASSERT_EQ(copy.StepConditions.size(), 2u);
    EXPECT_EQ(copy.StepConditions[0].Weather, source.StepConditions[0].Weather);
    EXPECT_EQ(copy.TrackConf, source.TrackConf);
    EXPECT_EQ(copy.Id, ObjectId("Copy"));

    // The other way round, a base record copies from a derived one and takes the fields that both
    // have.
    DynamicRaceConfiguration plain;
    plain.CopyFrom(source);
    EXPECT_EQ(plain.TrackConf, source.TrackConf) << "a framework record takes what the two share";
}

} // namespace
} // namespace Orvo::VKZ
