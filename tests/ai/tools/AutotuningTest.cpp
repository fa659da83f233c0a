/*
 * Tests the automatic tuning of an AI rider's settings, from choosing values to rewarding the laps
 * ridden with them. RideTo carries the rider along the circle while the collector records it, and
 * Lap tells the agent that a lap has ended. The agent then closes the episode and takes new
 * actions from the connected trainer, or from its heuristic if there is none, and writes them into
 * the mind's config. Results are read from the academy's statistics, the trainer's rewards and the
 * mode's best lap. The second fixture drives the same tools through state machine actions.
 */
#include "ai/tools/AutotuningGameMode.h"

#include "ai/tools/TuningFixture.h"
#include "core/travel/SceneSystem.h"

namespace Orvo::VKZ {
namespace {

/// Hands out the same actions every decision, and keeps the rewards.
class FixedTrainer final : public LearningTrainer {
public:
    explicit FixedTrainer(std::vector<float> actions) : Actions(std::move(actions)) {}
    // Observations holds the latest decision only. The copy stops at the shorter of the two lists,
    // so a short Actions leaves the remaining actions as the caller had them.
    void Decide(const LearningAgent&, std::span<const float> observations, std::span<float> actions) override {
        Observations.assign(observations.begin(), observations.end());
        std::copy_n(Actions.begin(), std::min(Actions.size(), actions.size()), actions.begin());
    }
    void EpisodeEnded(const LearningAgent&, float reward) override { Rewards.push_back(reward); }

    // Read afresh at each decision, so a test can change it in the middle of a run.
    std::vector<float> Actions;
    std::vector<float> Observations;
    std::vector<float> Rewards;
};

/// An automatic tuning run without a race: the mode, and one rider on a circle of 400 points, carried by hand, with
/// its training agent. The rows tune the corner speeds and the throttle's rate.
class AutotuningTest : public MindTest {
public:
    // On a radius of 200 m the circle is about 1257 m long, which puts neighbouring points some
    // 3.1 m apart.
    static constexpr int Points = 400;
    static constexpr float Radius = 200.0f;

    explicit AutotuningTest(std::string_view agentFields = "") {
        // The academy is shared by the whole process. Without this reset, step counts, statistics
        // or a trainer from elsewhere would reach this test.
        LearningAcademy::Instance().Reset();
        Mode = Spawn<AutotuningGameMode>("AutotuningGameMode: {}");
        Spawn("TravelSystem: {}");
        // The state actions look up the tuning mode through the scene system, so it has to be the
        // current one.
        Spawn<SceneSystem>("SceneSystem: {}")->CurrentGameMode = Mode;
        Line = MakeAsset<Spline>();
        for (int i = 0; i < Points; ++i) {
            SplinePoint& point = Line->AddPoint(At(static_cast<float>(i)));
            point.mLeftBorderDistance = point.mRightBorderDistance = 5.0f;
        }
        Line->BuildInfos();
        Rider = SpawnRider();
        Mind = Rider->GetComponentInChildren<AIMind>();
        Collector = Mind->GetComponent<AITuningDataCollector>();
        Repositioner = Rider->GetComponent<TuningRepositioner>();

        Table = MakeAsset<AITrainingParameterTable>();
        // The curvature row takes action 0 and spans 300 to 900; the throttle row takes action 1
        // and spans 0.01 to 0.1.
        Table->Items = {Row("mCurvatureToSpeed", {300, 900}, 0), Row("mThrottleStep", {0.01f, 0.1f}, 1)};
        // The holder is spawned inactive so that the agent has its parameter table before it is
        // activated. Doubled braces come out of the formatting as single ones, and agentFields
        // lands inside the agent's own pair.
        const Ref<SceneObject> holder = Spawn(fmt::format("{{active: false, AITrainingAgent: {{{}}}}}", agentFields));
        Agent = holder->GetComponent<AITrainingAgent>();
        Agent->AITrainingConfig = Table;
        holder->SetActive(true);
    }
    ~AutotuningTest() override { LearningAcademy::Instance().Reset(); }

    // Needs Line to be built already, as the rider's follower is put on it here. In the template,
    // a slash refers to the root object and a dot to the object itself.
    Ref<SceneObject> SpawnRider() {
        const Ref<SceneObject> rider =
            Spawn("{TuningVehicle: {Repositioner: .}, TuningRepositioner: {}, FakeTelemetry: {}, "
                  "SplineFollower: {}, "
                  "children: {AI: {AIMind: {mVehicle: /, mFsm: ., mPsyche: ., splineFollower: .}, AIPsyche: {}, "
                  "SplineFollower: {}, StateMachine: {enabled: false, Graph: {start: Idle, states: {Idle: {}}}}, "
                  "AITuningDataCollector: {mMind: ., isMotorbike: true, FrontWheelIndex: 4, BackWheelIndex: 5}}}}");
        // The speed is constant, so each node that is ridden records 30 and the averages can be
        // worked out by hand.
        rider->GetComponent<FakeTelemetry>()->Speed = 30.0f;
        rider->GetComponentInChildren<AIMind>()->Init();
        rider->GetComponent<SplineFollower>()->SetMySpline(Line);
        return rider;
    }
    // The range holds the bottom in x and the top in y, and the index picks which of the trainer's
    // actions feeds this row.
    static Asset<AITrainingParameter> Row(std::string field, Vec2 range, int index) {
        Asset<AITrainingParameter> row = MakeAsset<AITrainingParameter>();
        row->AIPrefabTargetFieldName = std::move(field);
        row->Range = range;
        row->ModelActionIndex = index;
        return row;
    }
    // Index 100 is a quarter turn, at (0, 0, 200). Indices past 399 simply go round again.
    static Vec3 At(float index) {
        const float angle = Math::TwoPi * index / Points;
        return Radius * Vec3(std::cos(angle), 0.0f, std::sin(angle));
    }
    // Carries the rider one point a frame, up to and including the index, and goes on from where
    // the last call stopped. RideTo(100) from the start poses 0 to 100, which is 101 frames;
    // RideTo(102) after it adds two. An index already passed does nothing.
    void RideTo(float index) {
        for (; m_at <= index; m_at += 1.0f) {
            Rider->GetTransform().SetPose(At(m_at), Quat());
            RunFrames();
        }
    }
    // The 40 s reported here are not what the tests find as the lap time. The agent goes by its
    // own clock, which gives about 2 s after RideTo(100).
    void Lap() { Agent->OnLapRecorded({.vehicle = Mind->Vehicle(), .lap = 1, .delta = TimeSpan::FromSeconds(40)}); }
    int Steps() const { return LearningAcademy::Instance().TotalStepCount(); }

    Ref<AutotuningGameMode> Mode;
    Asset<Spline> Line;
    Ref<SceneObject> Rider;
    Ref<AIMind> Mind;
    Ref<AITuningDataCollector> Collector;
    Ref<TuningRepositioner> Repositioner;
    Asset<AITrainingParameterTable> Table;
    Ref<AITrainingAgent> Agent;

private:
    // The next index to pose, not the last one posed.
    float m_at = 0.0f;
};

TEST_F(AutotuningTest, WithoutATrainerTheHeuristicKeepsTheRidersOwnSettingsAndEachLapIsAnEpisode) {
    Mind->AiConfig().mCurvatureToSpeed = 555.0f;
    // A lap ridden by hand lasts about 2 s, so the default threshold of 30 s would discard it.
    Agent->minTimeTreshold = 1.0f;
    Agent->Init(Mind);
    // Init itself takes the first step, so the counts in these tests start from 1.
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(Agent->CurrentStep(), 1);
    EXPECT_EQ(Agent->CurrentParameters().Get(Table->Items[0]), 555.0f);
    EXPECT_EQ(Mind->AiConfig().mCurvatureToSpeed, 555.0f);

    RideTo(100); // 2 s
    Collector->OnOutOfTrack.Raise();
    Lap();
    EXPECT_EQ(Steps(), 2);
    EXPECT_EQ(Agent->CompletedEpisodes(), 1);
    const LearningAcademy& academy = LearningAcademy::Instance();
    EXPECT_NEAR(academy.Statistic("Lap Time"), 2.02, 0.03);
    EXPECT_EQ(academy.Statistic("OOT Count"), 1.0f);
    EXPECT_EQ(academy.StatisticCount("Sector 1 Avg Speed"), 1);
    // The speed of the 101 nodes ridden, over all 400.
    EXPECT_NEAR(academy.Statistic("Sector 1 Avg Speed"), 30.0 * 101 / 400, 0.2);
    // The statistic keeps the finished episode's malus, while the agent's own sum has already gone
    // back to zero for the next one.
    EXPECT_FLOAT_EQ(academy.Statistic("Cumulated Malus"), 0.15f);
    EXPECT_EQ(Agent->CumulatedMalus(), 0.0f);
    // The next episode's heuristic echoes the settings again.
    EXPECT_EQ(Mind->AiConfig().mCurvatureToSpeed, 555.0f);
}

TEST_F(AutotuningTest, AConnectedTrainersActionsAreMappedIntoTheRangesOnceAnEpisode) {
    // The first action gives 300 + 0.5 * (900 - 300) = 600. The second lies above 1 on purpose, to
    // show the clamping.
    const auto trainer = std::make_shared<FixedTrainer>(std::vector<float>{0.5f, 2.0f});
    LearningAcademy::Instance().Connect(trainer);
    Agent->minTimeTreshold = 1.0f;
    Agent->Init(Mind);
    EXPECT_FLOAT_EQ(Mind->AiConfig().mCurvatureToSpeed, 600.0f);
    EXPECT_FLOAT_EQ(Mind->AiConfig().mThrottleStep, 0.1f); // clamped to 1, the top of the range
    // Observed: one sector's distance and speed, the lap, respawns, flips and off-track reports.
    EXPECT_EQ(trainer->Observations.size(), 6u);

    // Later steps of an episode change nothing.
    trainer->Actions = {0.0f, 0.0f};
    RideTo(100);
    EXPECT_FLOAT_EQ(Mind->AiConfig().mCurvatureToSpeed, 600.0f);
    Lap();
    ASSERT_EQ(trainer->Rewards.size(), 1u);
    // The reward is the negative lap time, so a faster lap earns more.
    EXPECT_NEAR(trainer->Rewards[0], -2.02f, 0.03f);
    // The lap end's step begins the next episode, whose first action applies.
    EXPECT_FLOAT_EQ(Mind->AiConfig().mCurvatureToSpeed, 300.0f);
    EXPECT_NEAR(trainer->Observations[2], 2.02f, 0.03f); // the last lap's time
}

TEST_F(AutotuningTest, InAdditiveModeActionsAreStepsFromTheCurrentValue) {
    LearningAcademy::Instance().Connect(std::make_shared<FixedTrainer>(std::vector<float>{1.0f, 0.0f}));
    Agent->TrainingMode = AITrainingMode::ADDITIVE;
    Mind->AiConfig().mCurvatureToSpeed = 400.0f;
    Mind->AiConfig().mThrottleStep = 0.05f;
    Agent->Init(Mind);
    // The action of 1 is added as it stands, not scaled by the range: 400 + 1 = 401.
    EXPECT_FLOAT_EQ(Mind->AiConfig().mCurvatureToSpeed, 401.0f);
    EXPECT_FLOAT_EQ(Mind->AiConfig().mThrottleStep, 0.01f); // 0.05 - 1, held at the range's bottom
}

TEST_F(AutotuningTest, ALapShorterThanTheThresholdIsDiscarded) {
    Agent->Init(Mind);
    RideTo(100);
    Lap(); // 2 s, under the 30 s default
    // The one step is that of Init. A discarded lap takes no step, ends no episode and writes no
    // statistic, but it does set the agent's lap clock back to zero.
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(Agent->CompletedEpisodes(), 0);
    EXPECT_EQ(LearningAcademy::Instance().StatisticCount("Lap Time"), 0);
    EXPECT_EQ(Agent->LocalLapTime(), 0.0f);
    EXPECT_EQ(TakeInfos("DISCARDED Lap 1 Time is too low!"), 1);
}

TEST_F(AutotuningTest, FourStepsALapAtEvenlySpacedIndicesInTheFirstLapOfAnEpisodeOnly) {
    // With 400 points and 4 steps a lap the steps are due every 100 points.
    Agent->stepsPerLap = 4;
    Agent->lapsPerEpisode = 2;
    Agent->minTimeTreshold = 1.0f;
    Agent->Init(Mind);
    EXPECT_EQ(Steps(), 1);
    // The follower's point is the one behind the bike: past 100 means on 101.
    RideTo(102);
    EXPECT_EQ(Steps(), 2);
    RideTo(202);
    EXPECT_EQ(Steps(), 3);
    EXPECT_EQ(Agent->CurrentStep(), 3);
    RideTo(302);
    // The fourth step is counted by the agent at once, but the academy's total stays at 3 until
    // the lap ends and brings it to 4.
    EXPECT_EQ(Agent->CurrentStep(), 4);
    EXPECT_EQ(Steps(), 3);
    Lap();
    EXPECT_EQ(Steps(), 4);
    EXPECT_EQ(Agent->CompletedEpisodes(), 0); // two laps an episode
    RideTo(399);
    EXPECT_EQ(Steps(), 4);
}

TEST_F(AutotuningTest, TheTenthStuckReportAbortsTheLapWhichCannotBecomeTheBest) {
    // With no minimum of steps in the way, only the abort can keep this lap from becoming the
    // best.
    Agent->bestParamCheckAfterStep = 0;
    Agent->stepsPerLap = 3;
    Agent->Init(Mind);
    RideTo(50);
    // The first nine reports merely put the rider back to the centre. The tenth moves him to the
    // hard respawn point and closes the episode.
    for (int i = 0; i < 9; ++i)
        Collector->OnStuck.Raise();
    EXPECT_EQ(std::ranges::count(Repositioner->Calls, "centre"), 9);
    EXPECT_EQ(Agent->CompletedEpisodes(), 0);
    const int before = Steps();
    Collector->OnStuck.Raise();
    EXPECT_EQ(Repositioner->Calls.back(), "pose");
    EXPECT_EQ(Repositioner->Pose, Agent->HardRespawnPoint()->GetTransform().Position());
    // The two steps left of the lap, then the aborted lap's own.
    EXPECT_EQ(Steps(), before + 3);
    EXPECT_EQ(Agent->CompletedEpisodes(), 1);
    // MaxFloat is the value before any best lap, so it shows that the aborted lap was not taken.
    EXPECT_EQ(Mode->bestLapTime, Math::MaxFloat);
    EXPECT_EQ(LearningAcademy::Instance().Statistic("Respawn Count"), 10.0f);
    EXPECT_EQ(TakeInfos("[TrainingAgent] Stuck"), 10);
}

TEST_F(AutotuningTest, ANewBestComesOnlyAfterEnoughStepsAndIsToldWhenTheAgentGoesAfterItsUninit) {
    // Init is the first step and the first lap's end the second, which is not yet enough. The
    // second lap's end is the third, and its lap may count.
    Agent->bestParamCheckAfterStep = 2;
    Agent->minTimeTreshold = 1.0f;
    Agent->Init(Mind);
    RideTo(100);
    Lap(); // the second step: too early
    EXPECT_EQ(Mode->bestLapTime, Math::MaxFloat);
    // Poses 101 to 200, which is 100 frames and so 2.0 s, a little less than the 2.02 s of the
    // first lap.
    RideTo(200);
    Lap();
    EXPECT_NEAR(Mode->bestLapTime, 2.0f, 0.03f);
    EXPECT_EQ(Mode->bestParamConf.TrainingParameterValues.size(), 2u);
    EXPECT_EQ(TakeInfos("NEW BEST"), 1);

    // The mode's state actions uninit, then the run's end destroys the agent: its last line still tells the best.
    Agent->Uninit();
    // Destroying takes effect by the next frame, so one has to run before the log is read.
    Agent->Owner().Destroy();
    RunFrames();
    EXPECT_EQ(TakeInfos("[TrainingAgent] BEST OVERALL - LapTime : "), 1);
}

TEST_F(AutotuningTest, AnAgentThatOutlivesTheModeSkipsItsLastLineAndTheTimeScaleIsRestored) {
    Agent->trainingTimeScale = 20.0f;
    Agent->Init(Mind);
    EXPECT_EQ(Time::Scale(), 20.0f);
    Agent->Uninit();
    // The mode goes first here, so the agent has no best lap to ask for when its own turn comes.
    Mode->Owner().Destroy();
    RunFrames();
    Agent->Owner().Destroy();
    RunFrames();
    EXPECT_EQ(TakeInfos("BEST OVERALL"), 0);
    // The time scale is global. Left at 20, it would speed up whatever runs after the agent.
    EXPECT_EQ(Time::Scale(), 1.0f);
}

TEST_F(AutotuningTest, TheNormalisedRewardAveragesTheTermsOfItsMode) {
    const auto trainer = std::make_shared<FixedTrainer>(std::vector<float>{0.5f, 0.5f});
    LearningAcademy::Instance().Connect(trainer);
    Agent->NormalizeReward = true;
    // These ranges turn a time and a speed into shares between 0 and 1. For time the share is
    // reversed, as less is better.
    Agent->TargetTimeRange = {0, 100};
    Agent->TargetSpeedRange = {0, 60};
    Agent->Init(Mind);
    RideTo(Points - 1); // every node at 30
    AITuningDataCollector::Nodes nodes(Points);
    // The last row is the mean of the three terms: (0.75 + 0.5 + 1) / 3 = 0.75.
    const struct {
        AITrainingRewardMode mode;
        float reward;
    } cases[] = {
        {AITrainingRewardMode::NONE, 0.0f},       {AITrainingRewardMode::LAP_TIME, 0.75f}, // 1 - 25/100
        {AITrainingRewardMode::AVG_SPEED, 0.5f},                                           // 30 of 0..60
        {AITrainingRewardMode::SPLINE_DST, 1.0f},                                          // on the line
        {AITrainingRewardMode::ALL, 0.75f},
    };
    for (const auto& row : cases) {
        Agent->RewardMode = row.mode;
        // Calling this directly with 25 s makes the time term exact, instead of depending on the
        // frames ridden.
        Agent->OnLapDone(nodes, 25.0f);
        ASSERT_FALSE(trainer->Rewards.empty());
        EXPECT_NEAR(trainer->Rewards.back(), row.reward, 1e-3f) << static_cast<int>(row.mode);
        // One reward arrives per case, so this carries the rider a full lap further each time: to
        // 799 after the first, then 1199. Each case thus finds all nodes ridden at 30 again.
        RideTo(Points - 1 + 400 * static_cast<float>(trainer->Rewards.size()));
    }
}

TEST_F(AutotuningTest, ParametersMustNameAFloatSettingOfAKnownTarget) {
    Agent->Init(Mind);
    AITrainingParameter row;
    row.AIPrefabTargetFieldName = "mTargetToSteerCurve";
    // The name is a real setting, but it is a curve and not a float.
    EXPECT_THROW(Agent->ReadSetting(row), std::invalid_argument);
    row.AIPrefabTargetFieldName = "mMaxSpeed";
    EXPECT_EQ(Agent->ReadSetting(row), Mind->AiConfig().mMaxSpeed);
    // Three ways to fail stay distinct: a field of the wrong type, a target outside the
    // enumeration, and a known target whose component this rider lacks.
    row.Target = static_cast<AITrainingParameter::AITrainingTarget>(7);
    EXPECT_THROW(Agent->ReadSetting(row), std::out_of_range);
    row.Target = AITrainingParameter::AITrainingTarget::SPLINE_INFO_COLLECTOR_SENSOR;
    EXPECT_THROW(Agent->ReadSetting(row), std::runtime_error); // this rider has no spline sensor

    AITrainingParamConfiguration best;
    best.Set(Table->Items[0], 640.0f);
    AITuningParametersMap tuning;
    AITrainingUtils::GenerateTuningParameters(best, tuning);
    // Both elements are present although only the config has a value; the spline element is there
    // with no parameters.
    ASSERT_EQ(tuning.size(), 2u);
    const AITuningParameters& config = tuning.at(ObjectId("AIConfigTuningElement"));
    ASSERT_EQ(config.Count(), 1);
    EXPECT_EQ(config.GetParameter(0).GetFloat(), 640.0f);
    EXPECT_EQ(tuning.at(ObjectId("AISplineInfoTuningElement")).Count(), 0);
}

/// The mode's tools, spawned and driven by its state actions.
class AutotuningActionsTest : public AutotuningTest {
public:
    /// Runs the action once, in a machine of its own, with the tool's template beside it.
    void Act(std::string_view action) {
        // The action's text is inserted as an argument, so its own braces must not be doubled.
        // $Template in it names the graph's variable, which the machine fills with the child
        // object. That child is inactive, so the tools on it serve as a pattern and do not run
        // themselves.
        Spawn(fmt::format("{{StateMachine: {{Variables: {{Template: {{object: Template}}}}, Graph: {{variables: "
                          "{{Template: object}}, start: Acting, states: {{Acting: {{actions: [{}]}}}}}}}}, "
                          "children: {{Template: {{active: false, AIMaxSpeedGenerator: {{recordLap: 2}}, "
                          "AITrainingAgent: {{}}}}}}}}",
                          action));
        RunFrames();
    }
};

TEST_F(AutotuningActionsTest, SpawningPairsOneToolWithEachMindInTheOrderFoundAndASecondSpawnReplacesTheList) {
    SpawnRider();
    SpawnRider();
    // Taken before any spawn, as the order found here is the order in which the tools must be
    // paired. The three are the fixture's rider and the two added above.
    const std::vector<Ref<AIMind>> minds = FindComponents<AIMind>();
    ASSERT_EQ(minds.size(), 3u);
    Act("TrainingAgentOperationFSMAction: {AITrainingAgentPrefab: $Template, Operation: SPAWN_AGENT}");
    ASSERT_TRUE(Mode->activeTrainingAgents);
    ASSERT_EQ(Mode->activeTrainingAgents->size(), 3u);
    for (size_t i = 0; i < minds.size(); ++i) {
        EXPECT_EQ((*Mode->activeTrainingAgents)[i].mind, minds[i]);
        EXPECT_TRUE((*Mode->activeTrainingAgents)[i].agent);
    }
    const Ref<AITrainingAgent> first = (*Mode->activeTrainingAgents)[0].agent;
    // Run twice on purpose: the list must still hold three generators afterwards, not six.
    Act("MaxspeedGeneratorOperationFSMAction: {AIMaxSpeedGeneratorPrefab: $Template, Operation: SPAWN_GENERATOR}");
    Act("MaxspeedGeneratorOperationFSMAction: {AIMaxSpeedGeneratorPrefab: $Template, Operation: SPAWN_GENERATOR}");
    ASSERT_EQ(Mode->activeMaxspeedGenerators->size(), 3u);
    Act("TrainingAgentOperationFSMAction: {AITrainingAgentPrefab: $Template, Operation: SPAWN_AGENT}");
    // The list now points to a new agent, while the reference kept from the first spawn still
    // finds its object alive.
    EXPECT_NE((*Mode->activeTrainingAgents)[0].agent, first);
    EXPECT_TRUE(first); // the earlier instances stay
}

TEST_F(AutotuningActionsTest, TheGeneratorRaisesItsEventFromTheLapAfterItsWarmUpLaps) {
    for (const int warmUp : {0, 2}) {
        const Ref<AIMaxSpeedGenerator> generator =
            Spawn<AIMaxSpeedGenerator>(fmt::format("AIMaxSpeedGenerator: {{recordLap: {}}}", warmUp));
        generator->mRaceEndEvent = MakeAsset<GameEvent>();
        std::vector<int> raisedAt;
        // Notes the lap number at the moment of each raise, so the list shows both how often and
        // when the event came.
        generator->mRaceEndEvent->Register(generator.Get(), [&] { raisedAt.push_back(generator->CurrentLap()); });
        generator->Init(Mind);
        AITuningDataCollector::Nodes nodes;
        for (int lap = 0; lap < 4; ++lap)
            Collector->OnLapDone.Raise(nodes, 50.0f);
        generator->Uninit();
        // A fifth lap after Uninit must go unheard; otherwise a 5 would end both lists.
        Collector->OnLapDone.Raise(nodes, 50.0f);
        // CurrentLap counts the lap being raised for.
        if (warmUp == 0)
            EXPECT_THAT(raisedAt, testing::ElementsAre(1, 2, 3, 4));
        else
            EXPECT_THAT(raisedAt, testing::ElementsAre(3, 4));
        generator->Owner().Destroy();
    }
}

TEST_F(AutotuningActionsTest, ToolsMissingOrTheWrongModeAreLoggedAndTheActionFinishes) {
    // Nothing has been spawned in this test, so the action finds no agents. It must log that once
    // rather than fail.
    Act("TrainingAgentOperationFSMAction: {Operation: INIT_AGENT}");
    EXPECT_EQ(TakeErrors("[TrainingAgentOperationFSMAction] no training agent available"), 1);
    Act("MaxspeedGeneratorOperationFSMAction: {Operation: UNINIT_GENERATOR}");
    EXPECT_EQ(TakeErrors("[MaxspeedGeneratorOperationFSMAction] no generator available"), 1);
    Act("TrainingAgentOperationFSMAction: {Operation: LAUNCH_PYTHON}");
    EXPECT_EQ(TakeWarnings("LAUNCH_PYTHON not implemented yet"), 1);

    // Having no game mode at all is reported in the same way as having one of another type.
    SceneSystem::Instance()->CurrentGameMode = nullptr;
    Act("TrainingAgentOperationFSMAction: {Operation: INIT_AGENT}");
    EXPECT_EQ(TakeErrors("current game mode is not an AutotuningGameMode"), 1);
    Act("MaxspeedGeneratorOperationFSMAction: {Operation: INIT_GENERATOR}");
}

TEST_F(AutotuningActionsTest, InitAndUninitReachEveryAgent) {
    Act("TrainingAgentOperationFSMAction: {AITrainingAgentPrefab: $Template, Operation: SPAWN_AGENT}");
    Act("TrainingAgentOperationFSMAction: {Operation: INIT_AGENT}");
    // The agent is fetched from the mode's list before Uninit, so that the same instance is seen
    // going from ready to not ready.
    const Ref<AITrainingAgent> agent = (*Mode->activeTrainingAgents)[0].agent;
    EXPECT_TRUE(agent->Ready());
    Act("TrainingAgentOperationFSMAction: {Operation: UNINIT_AGENT}");
    EXPECT_FALSE(agent->Ready());
}

} // namespace
} // namespace Orvo::VKZ
