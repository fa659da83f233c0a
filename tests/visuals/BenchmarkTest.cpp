/*
 * Runs the quality benchmark with scripted frame times and checks which level it settles on.
 * ScriptedBench stands in for the real controller, can refuse one level and tells which cameras
 * are on. The fixture writes the scene and the prefabs, boots the game and records the system's
 * events as text. Drive then closes the loop: it reads the active camera and picks the length of
 * the next frame from it, so each point yields a known frame rate.
 */
#include "core/travel/SceneLayer.h"
#include "platform/fsm/StateMachine.h"
#include "support/game/GameTest.h"
#include "visuals/quality/BenchmarkSystem.h"
#include "visuals/quality/QualitySystem.h"

namespace Orvo::VKZ {

/// Refuses the level named FailingLevel, as a scene that cannot be staged would.
class ScriptedBench final : public BenchmarkController {
public:
    // Current is set before the first wait, so that Drive can see the cameras while the level is
    // still being set up. The base class does its own work first, and its verdict is then replaced
    // by the comparison with FailingLevel. outResult is passed on by copy because it is written
    // after the wait.
    Step<> Init(Asset<Velmora::BenchmarkData> inData, std::shared_ptr<InitResult> outResult) override {
        Current = this;
        co_await BenchmarkController::Init(std::move(inData), outResult);
        co_await NextFrame();
        outResult->Value = QualitySystem::Instance()->CurrentQualitySettings()->Id.GetName() != FailingLevel;
    }

    /// The names of the points whose camera is on.
    std::string CamerasOn() const {
        std::string names;
        for (const BenchmarkPoint& point : Points) {
            if (point.Camera->IsEnabled())
                names += (names.empty() ? "" : " ") + point.Camera->Owner().Name();
        }
        return names;
    }

    std::string FailingLevel;
    static inline Ref<ScriptedBench> Current;
};

REFLECT(ScriptedBench, BenchmarkController) {
    FIELD(FailingLevel);
}

namespace {

// The placeholders are filled by position: table, suffix of the prefab, seconds, target and cost.
constexpr std::string_view Data = R"(
    class: BenchmarkData
    Scene: bench/stage
    QualitySettings: {}
    Prefab: bench/rig-{}
    SecondsPerQualitySettings: {}
    TargetFPS: {}
    RaceFrameCost: {})";

class BenchmarkTest : public GameTest {
protected:
    BenchmarkTest() {
        WriteFile("bench/stage.yaml", "objects: {Stage: {}}");
        WriteFile("bench/empty.yaml", "{class: DBQualitySettingTable}");
        for (const char* failing : {"none", "low", "high"})
            Rig(failing);
        WriteFile("bench/rig-bare.yaml", "name: Bare");
        BootToMenu();
        system = BenchmarkSystem::Instance();
        BenchmarkSystem& bench = *system;
        // The returned handler keeps a view of the word, not a copy, which holds because the
        // callers pass string literals.
        const auto record = [this](std::string_view what) {
            return [this, what](const Asset<DBQualitySettings>& level) {
                Events.push_back(fmt::format("{} {}", what, level->Id.GetName()));
            };
        };
        bench.OnBenchmarkStart.Add(&bench, [this] { Events.push_back("start"); });
        bench.OnBenchmarkQualityStart.Add(&bench, record("measure"));
        bench.OnBenchmarkQualityEnd.Add(&bench, record("measured"));
        bench.OnBenchmarkQualityError.Add(&bench, record("refused"));
        bench.OnBenchmarkEnd.Add(&bench, [this] { Events.push_back("end"); });
    }

    // Writes one prefab for each level to be refused. No level is called none, so that rig lets
    // them all through.
    void Rig(std::string_view failingLevel) {
        WriteFile(fmt::format("bench/rig-{}.yaml", failingLevel), fmt::format(R"(
            ScriptedBench: {{FailingLevel: {}, Points: [{{Camera: Near}}, {{Camera: Far}}, {{Camera: Top}}]}}
            children:
              Near: {{Camera: {{}}}}
              Far: {{Camera: {{}}}}
              Top: {{Camera: {{}}}})",
                                                                              failingLevel));
    }

    Asset<BenchmarkData> MakeData(std::string_view table, std::string_view failingLevel, int seconds, int target,
                                  float raceFrameCost = 1.0f) {
        return LoadText<BenchmarkData>(
            fmt::format(fmt::runtime(Data), table, failingLevel, seconds, target, raceFrameCost));
    }

    /// Frames last longer the further the camera point, so that each point has its own frame rate: 33 frames a
    /// second at Near, 17 at Far and 9 at Top, for an average of 17 a level.
    void Drive() {
        // A point's second ends with the first frame that takes it past 1.0 s. At 1/32 s a frame,
        // 32 frames make exactly one second and the 33rd ends it; 1/16 gives 17 and 1/8 gives 9.
        // These fractions are exact in binary, so no rounding shifts the counts. The limit of 5000
        // frames turns a run that hangs into a failure.
        for (int frame = 0; frame < 5000 && system->IsRunning(); ++frame) {
            const std::string on = ScriptedBench::Current ? ScriptedBench::Current->CamerasOn() : "";
            if (!on.empty() && (CamerasSeen.empty() || CamerasSeen.back() != on))
                CamerasSeen.push_back(on);
            RunFrames(1, on == "Far" ? 1.0 / 16 : on == "Top" ? 1.0 / 8 : 1.0 / 32);
        }
        ASSERT_FALSE(system->IsRunning());
    }

    static std::string Level() { return QualitySystem::Instance()->CurrentQualitySettings()->Id.GetName(); }

    Ref<BenchmarkSystem> system;
    std::vector<std::string> Events;
    std::vector<std::string> CamerasSeen;
};

TEST(BenchmarkStatistics, MinMaxAndTheFlooredMean) {
    FPSStatistics statistics;
    statistics.Calculate({31, 29, 35, 30});
    EXPECT_EQ(statistics.Min, 29u);
    EXPECT_EQ(statistics.Max, 35u);
    EXPECT_EQ(statistics.Average, 31u) << "125 / 4 is floored";
    EXPECT_TRUE(statistics.Valid);
    // No samples give zero instead of a division by zero.
    EXPECT_EQ(FPSStatistics::CalculateAverage({}), 0u);
}

TEST_F(BenchmarkTest, EachLevelIsMeasuredAtEveryPointUntilOneMissesTheTarget) {
    struct Case {
        std::string_view failingLevel;
        int seconds;
        int target;
        std::vector<std::string> events;
        std::string best;
        size_t secondsPerPoint;
        float raceFrameCost = 1.0f;
    };
    // The seconds are shared among three points, rounded down but at least one: 7 gives 2, 20
    // gives 6 and 2 gives 1. A level averages 17, so a target of 17 is met and 18 is missed. At
    // 1.5 times the cost 17 becomes 11.3, which meets 11 but not 12. The lowest level is the
    // result even when it misses the target or is refused.
    const std::vector<Case> cases = {
        {"none", 7, 17, {"start", "measure low", "measured low", "measure high", "measured high", "end"}, "high", 2},
        {"none", 2, 18, {"start", "measure low", "measured low", "end"}, "low", 1},
        {"high", 20, 17, {"start", "measure low", "measured low", "refused high", "end"}, "low", 6},
        {"low", 20, 17, {"start", "refused low", "end"}, "low", 6},
        // 17 a second in the scene is 17 / 1.5 in a race, short of 12.
        {"none", 7, 12, {"start", "measure low", "measured low", "end"}, "low", 2, 1.5f},
        {"none",
         7,
         11,
         {"start", "measure low", "measured low", "measure high", "measured high", "end"},
         "high",
         2,
         1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("failing {}, {} s, target {} at {} the cost", c.failingLevel, c.seconds, c.target,
                                 c.raceFrameCost));
        // The same system serves all the cases, so what the previous one recorded has to go.
        Events.clear();
        CamerasSeen.clear();
        system->Benchmark(MakeData("database/quality#Table", c.failingLevel, c.seconds, c.target, c.raceFrameCost));
        Drive();

        EXPECT_EQ(Events, c.events);
        EXPECT_EQ(Level(), c.best) << "the best level stays applied";
        const BenchmarkSystem::BenchmarkResults& results = system->Results;
        EXPECT_EQ(results.BestQualitySettings->Id.GetName(), c.best);
        // Both levels have an entry even if the run stops before the second; an entry that was not
        // measured stays empty and invalid.
        ASSERT_EQ(results.Results.size(), 2u);
        EXPECT_EQ(results.Results[1].QualitySettings->Id.GetName(), "high");

        // A refused level is not counted. It comes after the measured ones, so the index alone
        // tells the two kinds apart below.
        const size_t measured = static_cast<size_t>(std::ranges::count(c.events, "measured low") +
                                                    std::ranges::count(c.events, "measured high"));
        for (size_t level = 0; level < 2; ++level) {
            const BenchmarkSystem::BenchmarkResult& result = results.Results[level];
            if (level >= measured) {
                EXPECT_TRUE(result.Results.empty());
                EXPECT_FALSE(result.Statistics.Valid);
                continue;
            }
            ASSERT_EQ(result.Results.size(), 3u);
            const std::vector<uint32_t> perPoint = {33, 17, 9};
            for (size_t point = 0; point < 3; ++point) {
                EXPECT_EQ(result.Results[point].FPS, std::vector<uint32_t>(c.secondsPerPoint, perPoint[point]));
                EXPECT_EQ(result.Results[point].Statistics.Average, perPoint[point]);
            }
            // A running average: (33 + 17) / 2 = 25, then (25 + 9) / 2 = 17, where the mean would be 19.
            EXPECT_EQ(result.Statistics.Average, 17u);
            EXPECT_EQ(result.Statistics.Min, 9u);
            EXPECT_EQ(result.Statistics.Max, 33u);
            EXPECT_TRUE(result.Statistics.Valid);
        }
        // All are on, as in the template, until the measuring begins.
        std::vector<std::string> expectedCameras;
        // Each level gets a new instance, so the cameras are all on again before its first point.
        // A refused level adds just that one entry, as it never reaches a point.
        for (size_t level = 0; level < measured; ++level)
            expectedCameras.insert(expectedCameras.end(), {"Near Far Top", "Near", "Far", "Top"});
        if (c.failingLevel != "none")
            expectedCameras.push_back("Near Far Top");
        EXPECT_EQ(CamerasSeen, expectedCameras) << "one camera at a time, in point order";
        EXPECT_FALSE(SceneLayer::IsSceneLoaded("bench/stage"));
        EXPECT_FALSE(ScriptedBench::Current) << "the instance is destroyed";
    }
}

// Drives the measuring of a single point directly, without Init or the system. The 2.5 s frame
// counts as one second with one frame, not as two, so the rates are 3 and 1 and their mean is 2.
TEST_F(BenchmarkTest, AFrameLongerThanASecondEndsOnlyThatSecond) {
    const Ref<SceneObject> rig = Spawn(R"(
        ScriptedBench: {Points: [{Camera: Near}]}
        children: {Near: {Camera: {}}})");
    const Ref<ScriptedBench> bench = rig->GetComponent<ScriptedBench>();
    const auto result = std::make_shared<BenchmarkController::BenchmarkPointResult>(2);
    const StepHandle measuring = bench->StartStep(bench->Benchmark(bench->Points[0], 2, result));
    EXPECT_EQ(bench->CamerasOn(), "Near");
    RunFrames(3, 0.5); // 1.0 s is not past the second; 1.5 s is, and the half second over it is dropped.
    RunFrames(1, 2.5);
    EXPECT_FALSE(measuring.IsRunning());
    EXPECT_EQ(result->FPS, (std::vector<uint32_t>{3, 1}));
    EXPECT_EQ(result->Statistics.Average, 2u);
    EXPECT_EQ(bench->CamerasOn(), "");
}

TEST_F(BenchmarkTest, TheActionsFinishWithTheRunThatIsGoingAndAnEmptyTableChangesNothing) {
    WriteFile("bench/data.yaml", fmt::format(fmt::runtime(Data), "database/quality#Table", "none", 3, 1, 1));
    const std::string graph = R"(
        StateMachine:
          Graph:
            start: Bench
            states:
              Bench: {actions: [BenchmarkFsmAction: {BenchmarkData: bench/data}], on: {Finished: Done}}
              Done: {})";
    // Spawned together, before the benchmark scene becomes the active one and takes new objects with it.
    const Ref<StateMachine> first = Spawn<StateMachine>(graph);
    // Both machines enter Bench in the same frame. The second request is refused with an error,
    // yet its action waits for the run in progress, so both machines reach Done after a single
    // start.
    const Ref<StateMachine> second = Spawn<StateMachine>(graph);
    RunFrames();
    Drive();
    EXPECT_EQ(TakeErrors("A Bench already started!"), 1);
    RunFrames();
    EXPECT_EQ(first->ActiveState(), "Done");
    EXPECT_EQ(second->ActiveState(), "Done");
    EXPECT_EQ(std::ranges::count(Events, "start"), 1);
    EXPECT_EQ(Level(), "high");

    Events.clear();
    // Without levels the run starts and ends inside this call, so no frame is needed before the
    // checks.
    system->Benchmark(MakeData("bench/empty", "none", 3, 1));
    EXPECT_FALSE(system->IsRunning());
    EXPECT_EQ(Events, (std::vector<std::string>{"start", "end"}));
    EXPECT_EQ(system->Results.Results.size(), 2u) << "the last results are kept";
    EXPECT_EQ(Level(), "high");
}

// The rig named bare has no controller component, which counts as a refusal of the level. The run
// must still send its end event and unload the scene.
TEST_F(BenchmarkTest, ATemplateWithoutAControllerFailsItsLevelAndTheRunStillEnds) {
    system->Benchmark(MakeData("database/quality#Table", "bare", 3, 1));
    Drive();
    EXPECT_EQ(TakeErrors("gives no BenchmarkController"), 1);
    EXPECT_EQ(Events, (std::vector<std::string>{"start", "refused low", "end"}));
    EXPECT_EQ(Level(), "low");
    EXPECT_FALSE(SceneLayer::IsSceneLoaded("bench/stage"));
}

} // namespace
} // namespace Orvo::VKZ
