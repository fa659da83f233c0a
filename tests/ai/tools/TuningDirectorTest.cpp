/*
 * Checks how the director judges tuning steps, by calling its handlers directly with lap times and
 * disruptions instead of riding. The base fixture brings a run to the point where it is ready, and
 * the derived ones repeat that with other director fields. A step normally takes three laps; its
 * outcome is read from the step reports, the director's counters, the parameter values and the
 * calls that the repositioner noted.
 */
#include "ai/tools/TuningFixture.h"

namespace Orvo::Velmora {
namespace {

/// Seven parameters, each drawn anew from a wide range.
constexpr std::string_view ConfigElement =
    "AIConfigTuningElement: {mMind: ., mThrottleStepTuningParameter: &p "
    "{mExtractionType: eRandom, mMinValue: 1, mMaxValue: 1000000}, mBreakStepTuningParameter: *p, "
    "mMaxThrottleTuningParameter: *p, mMaxBrakeTuningParameter: *p, mCurvatureToSpeedFactorTuningParameter: *p, "
    "mTargetToSteerTuningParameter: *p, mTargetToSteerPowTuningParameter: *p}";

class TuningDirectorTest : public TuningTest {
public:
    // The marker is spawned before the frame in which the director prepares the run, so that the
    // bike is put there. That frame needs both the mind and the line. Reports are collected only
    // from then on, so they hold nothing from the preparation.
    explicit TuningDirectorTest(std::string_view directorFields = "", std::string_view aiParts = ConfigElement)
        : TuningTest(directorFields, aiParts) {
        Spawn("{position: [5, 0, 7], AITuningStartPosition: {}}");
        Director->RegisterMind(Mind);
        Director->SetSpline(Line);
        RunFrames();
        Director->OnStepJudged.Add(Director.Get(),
                                   [this](const AITuningDirector::StepReport& report) { Reports.push_back(report); });
    }

    /// Each destroyed config element says so.
    ~TuningDirectorTest() override {
        // The message comes when the element is destroyed, so the rider goes first and a frame
        // runs while the errors can still be taken.
        Rider->Destroy();
        RunFrames();
        TakeErrors("OnDestroy AIConfigTuningElment");
    }

    // Stands in for the collector: each time counts as a finished lap, though no bike moves and no
    // time passes. The same nodes serve for each lap.
    void Laps(std::initializer_list<float> times) {
        for (const float time : times)
            Director->OnCollectorLapDone(Nodes, time);
    }
    std::vector<float> Values() const {
        std::vector<float> values;
        for (const auto& param : Director->TuningParameters())
            values.push_back(param->GetFloat());
        return values;
    }
    // Counts the positions at which two snapshots differ; the second must be at least as long as
    // the first. Values are compared exactly, which works because a new draw from 1 to 1000000
    // hardly ever repeats the old value.
    static int Changed(const std::vector<float>& before, const std::vector<float>& after) {
        int changed = 0;
        for (size_t i = 0; i < before.size(); ++i)
            changed += before[i] != after[i];
        return changed;
    }

    AITuningDataCollector::Nodes Nodes = AITuningDataCollector::Nodes(Points);
    std::vector<AITuningDirector::StepReport> Reports;
};

TEST_F(TuningDirectorTest, StartsFromTheMarkerWithEveryParameterGivenAValue) {
    ASSERT_TRUE(Director->ReadyToTune());
    EXPECT_THAT(Repositioner->Calls, testing::ElementsAre("pose"));
    EXPECT_EQ(Repositioner->Pose, Vec3(5, 0, 7));
    EXPECT_EQ(Director->TuningParametersCount(), 7);
    ASSERT_EQ(Director->TuningParameters().size(), 7u);
    for (const auto& param : Director->TuningParameters())
        EXPECT_TRUE(param->HasValue());
    // The base configuration holds the values given, and the mind took them.
    const AITuningParameters& base = Director->BaseParameters().at(ObjectId("AIConfigTuningElement"));
    // Index 4 is the curvature parameter, the fifth in the element's order. The same number must
    // be found in three places: the live parameter, the stored base set and the mind's
    // configuration.
    EXPECT_EQ(base.GetParameter(4).GetFloat(), Director->TuningParameters()[4]->GetFloat());
    EXPECT_EQ(Mind->mConfig.mCurvatureToSpeed, Director->TuningParameters()[4]->GetFloat());
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_FLOAT_EQ(Mind->AiPsyche().ConfigSkillMiddleVal(), 1.0f);
}

TEST_F(TuningDirectorTest, AStepOfThreeLapsBecomesTheBestByItsFastestAndChangesOneToThreeParameters) {
    const std::vector<float> tried = Values();
    // Two laps leave the step open. The third closes it, and the fastest of the three, 92, stands
    // for the step.
    Laps({95.0f, 100.0f});
    EXPECT_TRUE(Reports.empty());
    Laps({92.0f});
    ASSERT_EQ(Reports.size(), 1u);
    EXPECT_TRUE(Reports[0].Success);
    EXPECT_THAT(Reports[0].LapTimes, testing::ElementsAre(95.0f, 100.0f, 92.0f));
    ASSERT_TRUE(Director->BestConfigLapData());
    EXPECT_EQ(Director->BestConfigLapData()->mLapTime, 92.0f);
    EXPECT_EQ(Director->mBestLapTime, 92.0f);
    EXPECT_EQ(Director->mSuccessTriesCount, 1);
    EXPECT_EQ(Director->mTriesCount, 1);
    EXPECT_EQ(Director->mCurrentConfigLapCount, 0);
    EXPECT_TRUE(Director->mLapTimes.empty());
    const int changed = Changed(tried, Values());
    EXPECT_GE(changed, 1);
    EXPECT_LE(changed, 3);
    // The best set holds the values that were ridden, not the ones drawn for the next step
    // straight after the success.
    EXPECT_EQ(Director->BestParameters().at(ObjectId("AIConfigTuningElement")).GetParameter(0).GetFloat(), tried[0]);
    EXPECT_THAT(Repositioner->Calls, testing::ElementsAre("pose", "pose"));

    // Slower than the best, or no longer than the least valid time: back to the best, and something else is tried.
    Laps({93.0f, 94.0f, 95.0f});
    EXPECT_FALSE(Reports.back().Success);
    EXPECT_EQ(Director->mTooSplowTriesCount, 1);
    EXPECT_EQ(Director->mConsecutiveFailsCount, 1);
    const std::vector<float> afterFailure = Values();
    // Compared with the best set, not with the one that failed. Were new draws laid on top of the
    // failed set, up to six parameters could differ from the best.
    EXPECT_GE(Changed(tried, afterFailure), 1);
    EXPECT_LE(Changed(tried, afterFailure), 3);
    EXPECT_EQ(Mind->mConfig.mCurvatureToSpeed, Director->TuningParameters()[4]->GetFloat());
}

TEST_F(TuningDirectorTest, AStepNoLongerThanTheLeastValidTimeFails) {
    // The fastest lap, 89, stands for the step and is too short to be valid, so the two longer
    // laps do not save it. A step of 92 passes in the test above, so the limit lies below that.
    Laps({95.0f, 89.0f, 96.0f});
    ASSERT_EQ(Reports.size(), 1u);
    EXPECT_FALSE(Reports[0].Success);
    EXPECT_FALSE(Director->BestConfigLapData());
    EXPECT_EQ(Director->mTooSplowTriesCount, 1);
}

class TuningWorstLapTest : public TuningDirectorTest {
public:
    TuningWorstLapTest() : TuningDirectorTest("mThisStepConsideredResult: eWrost") {}
};

TEST_F(TuningWorstLapTest, ALapNoBetterThanTheBestEndsTheStepAtOnce) {
    Laps({100.0f, 98.0f, 99.0f});
    ASSERT_EQ(Reports.size(), 1u);
    EXPECT_TRUE(Reports[0].Success);
    EXPECT_EQ(Director->mBestLapTime, 100.0f); // the worst lap stands for the step
    // With the worst lap deciding, 101 against a best of 100 already settles the step, as further
    // laps could only leave the worst as it is or raise it. The report therefore holds a single
    // time.
    Laps({101.0f});
    ASSERT_EQ(Reports.size(), 2u);
    EXPECT_FALSE(Reports[1].Success);
    EXPECT_THAT(Reports[1].LapTimes, testing::ElementsAre(101.0f));
}

class TuningRespawnTest : public TuningDirectorTest {
public:
    TuningRespawnTest() : TuningDirectorTest("mRespawnONStuck: true") {}
};

TEST_F(TuningRespawnTest, ARespawnPutsTheBikeBackOnTheLineAndCostsFiveSeconds) {
    // Two respawns cost 2 x 5 = 10 s, all charged to the lap in progress: 95 becomes 105 and the
    // next laps stay as they are. That makes 96 the fastest of the step.
    Director->OnStuck();
    Director->OnStuck();
    EXPECT_THAT(Repositioner->Calls, testing::ElementsAre("pose", "centre", "centre"));
    Laps({95.0f, 96.0f, 97.0f});
    ASSERT_EQ(Reports.size(), 1u);
    EXPECT_THAT(Reports[0].LapTimes, testing::ElementsAre(105.0f, 96.0f, 97.0f));
    EXPECT_EQ(Director->BestConfigLapData()->mLapTime, 96.0f);
    // With respawning on, being stuck does not end the step, so it is not counted as a try.
    EXPECT_EQ(Director->mStuckTriesCount, 0);
    // The log shows the lap as it was reported, 95, before the 10 s are added.
    EXPECT_EQ(Director->GuiLog, "OnStuck\nOnStuck\nLapTime = 95\nLapTime = 96\nLapTime = 97\n");
}

TEST_F(TuningDirectorTest, ADisruptionEndsTheStepAndRangesWidenAfterManyFailures) {
    // Reads the widening afresh at each call. The cast is to a reference, so it throws if the
    // first parameter is not a float one.
    const auto& widened = [&] {
        return dynamic_cast<const AIFloatTuningParameter&>(*Director->TuningParameters()[0]).mCurrentRangeExtension;
    };
    Laps({95.0f});
    // The flip ends the step after one lap. The report keeps that lap, but the candidate is
    // dropped and the lap count goes back to 0.
    Director->OnFlip();
    ASSERT_EQ(Reports.size(), 1u);
    EXPECT_EQ(Reports[0].Disruption, "OnFlip");
    EXPECT_THAT(Reports[0].LapTimes, testing::ElementsAre(95.0f));
    EXPECT_EQ(Director->mFlipTriesCount, 1);
    EXPECT_EQ(Director->mCurrentConfigLapCount, 0);
    EXPECT_FALSE(Director->Candidate());

    // The flip was failure 1, so these 107 calls bring the row to 108, the last count without
    // widening. Failure 109 widens the ranges, and the next widening takes ten more, at 119.
    for (int fails = 2; fails <= 108; ++fails)
        Director->OnStuck();
    EXPECT_EQ(Director->mConsecutiveFailsCount, 108);
    EXPECT_EQ(Director->mExtensionTimes, 0);
    Director->OnOutOfTrack();
    EXPECT_EQ(Director->mExtensionTimes, 1);
    EXPECT_FLOAT_EQ(widened(), 0.1f);
    for (int fails = 110; fails <= 118; ++fails)
        Director->OnStuck();
    EXPECT_EQ(Director->mExtensionTimes, 1);
    Director->OnStuck();
    EXPECT_EQ(Director->mExtensionTimes, 2);
    // 107 calls in the first loop, 9 in the second and the single one after it make 117; the flip
    // and the one time off the track bring the tries to 119.
    EXPECT_EQ(Director->mStuckTriesCount, 117);
    EXPECT_EQ(Director->mOutOfTrackTriesCount, 1);
    EXPECT_EQ(Director->mTriesCount, 119);

    // A success drops the widening.
    Laps({95.0f, 95.0f, 95.0f});
    EXPECT_TRUE(Reports.back().Success);
    EXPECT_EQ(Director->mExtensionTimes, 0);
    EXPECT_EQ(widened(), 0.0f);
}

class TuningPsycheTest : public TuningDirectorTest {
public:
    TuningPsycheTest() : TuningDirectorTest("mTuningType: ePsycheConfig") {}
};

TEST_F(TuningPsycheTest, AStepSucceedsByComingCloserToTheTargetTime) {
    // No parameter is of the psyche's kind: the steps are still ridden and judged.
    EXPECT_TRUE(Director->TuningParameters().empty());
    EXPECT_FLOAT_EQ(Mind->AiPsyche().ConfigSkillMiddleVal(), 0.0f);
    // Faster is not better in this mode. Going from 125 to 118 comes closer to the target, but 114
    // lies further from it on the other side, so 118 stays the best. These results fit a target
    // from 116 up to 121.5.
    Laps({125.0f, 125.0f, 125.0f});
    Laps({118.0f, 118.0f, 118.0f});
    Laps({114.0f, 114.0f, 114.0f});
    ASSERT_EQ(Reports.size(), 3u);
    EXPECT_TRUE(Reports[1].Success);
    EXPECT_FALSE(Reports[2].Success);
    EXPECT_EQ(Director->mBestLapTime, 118.0f);
}

class TuningBestWorstTest : public TuningDirectorTest {
public:
    TuningBestWorstTest() : TuningDirectorTest("mTuningBehaviour: eFindBestWorst, m_bestWorstStepsCount: 2") {}
};

TEST_F(TuningBestWorstTest, MeasuresTheBestLapAtEachSkillFromNoneToAll) {
    EXPECT_FLOAT_EQ(Mind->AiPsyche().ConfigSkillMiddleVal(), 0.0f);
    Laps({70.0f, 68.0f, 69.0f});
    // The fastest of these laps is 71, slower than the 68 before, so 68 is noted again for skill
    // 0.5. Each group of three raises the skill by 1 / 2, and three groups take it from 0 to 1.5.
    Laps({72.0f, 71.0f, 73.0f});
    Laps({60.0f, 61.0f, 62.0f});
    Laps({50.0f, 50.0f, 50.0f}); // measured no more
    // The best so far, at skills 0, 0.5 and 1; the skill ends above 1, and the bike is never put back.
    EXPECT_THAT(Director->m_BestWorstPsycheTimes, testing::ElementsAre(68.0f, 68.0f, 60.0f));
    EXPECT_FLOAT_EQ(Mind->AiPsyche().ConfigSkillMiddleVal(), 1.5f);
    EXPECT_THAT(Repositioner->Calls, testing::ElementsAre("pose"));
    EXPECT_TRUE(Reports.empty());
}

TEST_F(TuningDirectorTest, EndsARunAndPreparesTheNextOnTheFollowingFrame) {
    // Gives the run a best configuration, so that finding none at the end shows that preparing the
    // next run cleared it.
    Laps({95.0f, 95.0f, 95.0f});
    Director->Uninit();
    EXPECT_FALSE(Director->ReadyToTune());
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_EQ(Director->mSuccessTriesCount, 1); // counters stay
    Director->RegisterMind(Mind);
    Director->SetSpline(Line);
    RunFrames();
    EXPECT_TRUE(Director->ReadyToTune());
    EXPECT_FALSE(Director->BestConfigLapData());
}

// Builds on the plain fixture, which leaves the director without a registered mind, so it has to
// look for a rider by itself.
class TuningSearchTest : public TuningTest {};

TEST_F(TuningSearchTest, ChoosesNoRiderUntilEveryMindHasItsRaceRecord) {
    // Outside a race no mind ever has one: the director goes on waiting, and deactivates nothing.
    RunFrames(5);
    EXPECT_FALSE(Director->ReadyToTune());
    EXPECT_FALSE(Director->mMind);
    EXPECT_TRUE(Rider->IsActive());
}

} // namespace
} // namespace Orvo::Velmora
