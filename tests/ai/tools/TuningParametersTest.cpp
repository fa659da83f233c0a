/*
 * Drives tuning parameters by hand, singly and in sets, and checks the values that come out.
 * Progressive and ranged parameters work from the value they already hold, so the order of
 * setting, updating and reading matters. Whether a parameter applies depends on a living director,
 * on its kind and on its enabled flag, which is why the fixture spawns a director before each
 * test. Sets then copy values by id, and a stored configuration takes its rows from a map of such
 * sets.
 */
#include "ai/tools/AITuningConfiguration.h"
#include "ai/tools/AITuningDirector.h"
#include "support/RuntimeTest.h"

#include <set>

namespace Orvo::Velmora {
namespace {

using enum AITuningParamExtractionType;

class TuningParametersTest : public RuntimeTest {
public:
    Ref<AITuningDirector> Director = Spawn<AITuningDirector>("AITuningDirector: {mDirectorTimeScale: 1}");
};

// Updates before it reads, so the first entry is already one step past the starting end. The
// parameter keeps its place between calls, so a second call goes on where the first stopped.
std::vector<float> Progression(AIFloatTuningParameter& param, int updates) {
    std::vector<float> values;
    for (int i = 0; i < updates; ++i) {
        param.UpdateValue();
        values.push_back(param.GetFloat());
    }
    return values;
}

TEST_F(TuningParametersTest, AProgressiveFloatStepsFromItsEndAndStopsOrLoopsAtTheOther) {
    AIFloatTuningParameter up(ObjectId("Up"));
    up.mMaxValue = 1.0f;
    up.mProgressionStep = 0.25f;
    EXPECT_THAT(Progression(up, 6), testing::ElementsAre(0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f));
    // The value stands at 1 here. The wrap uses up an update of its own, so 0 comes out before
    // 0.25.
    up.mLoopOnMaxValue = true;
    EXPECT_THAT(Progression(up, 2), testing::ElementsAre(0.0f, 0.25f));

    AIFloatTuningParameter down(ObjectId("Down"));
    down.mMaxValue = 1.0f;
    down.mProgressionStep = -0.25f;
    EXPECT_THAT(Progression(down, 5), testing::ElementsAre(0.75f, 0.5f, 0.25f, 0.0f, 0.0f));
}

TEST_F(TuningParametersTest, RandomIntegersNeverReachTheMaximumAndRangesWidenAndClamp) {
    AIIntTuningParameter random(ObjectId("Random"));
    random.mExtractionType = eRandom;
    random.mMinValue = 2;
    random.mMaxValue = 5;
    std::set<int> drawn;
    for (int i = 0; i < 300; ++i) {
        random.UpdateValue();
        drawn.insert(random.GetInt());
    }
    EXPECT_THAT(drawn, testing::ElementsAre(2, 3, 4));

    AIIntTuningParameter ranged(ObjectId("Ranged"));
    ranged.mExtractionType = eRandomInRange;
    ranged.mMinValue = 0;
    ranged.mMaxValue = 100;
    ranged.AddRangeExtension();
    ranged.AddRangeExtension();
    drawn.clear();
    for (int i = 0; i < 500; ++i) {
        // Put back to 10 before every draw, because a ranged draw is made about the current value.
        // Without this the value would wander from draw to draw and leave the 7 to 13 that two
        // extensions allow.
        ranged.SetInt(10);
        ranged.UpdateValue();
        drawn.insert(ranged.GetInt());
    }
    EXPECT_THAT(drawn, testing::ElementsAre(7, 8, 9, 10, 11, 12, 13));
    // The limits are now narrower than the range, so 7 to 13 is cut to 9 to 11. Unlike in the
    // plain random draw above, the maximum itself can come out.
    ranged.mMaxValue = 11;
    ranged.mMinValue = 9;
    drawn.clear();
    for (int i = 0; i < 200; ++i) {
        ranged.SetInt(10);
        ranged.UpdateValue();
        drawn.insert(ranged.GetInt());
    }
    EXPECT_THAT(drawn, testing::ElementsAre(9, 10, 11));
    ranged.ResetExtension();
    EXPECT_EQ(ranged.mCurrentRangeExtension, 0);
}

TEST_F(TuningParametersTest, AFloatRangeKeepsTheMaximumOfMinusOneAsARealOne) {
    AIFloatTuningParameter param(ObjectId("Param"));
    param.mExtractionType = eRandomInRange;
    param.SetFloat(5.0f);
    // The maximum was not set, and its default of -1 is a limit like any other: the draw about 5
    // is brought down to exactly -1, although that lies below the default minimum of 0.
    param.UpdateValue();
    EXPECT_EQ(param.GetFloat(), -1.0f);

    // Drawn about no value at all: the read is an error, and the draw starts from 0.
    AIFloatTuningParameter empty(ObjectId("Empty"));
    empty.mExtractionType = eRandomInRange;
    empty.mMaxValue = 1.0f;
    empty.UpdateValue();
    EXPECT_GE(empty.GetFloat(), 0.0f);
    EXPECT_LE(empty.GetFloat(), 0.1f);
    // The one error comes from the read inside UpdateValue; by the two GetFloat calls above, the
    // parameter holds a float.
    EXPECT_EQ(TakeErrors("AITuningParameter, wrong get type on row"), 1);
}

TEST_F(TuningParametersTest, AppliesOnlyInARunOfItsKindWhileADirectorExists) {
    auto behaviour = std::make_shared<AIFloatTuningParameter>(ObjectId("Behaviour"));
    auto psyche = std::make_shared<AIFloatTuningParameter>(ObjectId("Psyche"));
    psyche->SetTuningType(AITuningType::ePsycheConfig);
    auto disabled = std::make_shared<AIFloatTuningParameter>(ObjectId("Disabled"));
    disabled->SetEnabled(false);
    for (const auto& param : {behaviour, psyche, disabled}) {
        param->mMaxValue = 1.0f;
        param->mProgressionStep = 0.5f;
    }
    AITuningParameters set;
    set.AddParameter(behaviour->Name(), behaviour);
    set.AddParameter(psyche->Name(), psyche);
    set.AddParameter(disabled->Name(), disabled);

    // Only behaviour counts: psyche is of another kind than the run, and disabled is switched off.
    // Index 1 is therefore past the last enabled parameter and gives null.
    EXPECT_EQ(set.ActiveCount(), 1);
    EXPECT_EQ(set.GetEnabledParameter(0), behaviour.get());
    EXPECT_EQ(set.GetEnabledParameter(1), nullptr);
    psyche->UpdateValue();
    EXPECT_FALSE(psyche->HasValue());
    AITuningDirector::sForceApply = true;
    EXPECT_EQ(set.ActiveCount(), 2);
    // The flag is static and outlives this test, so leaving it set would change what applies in
    // later tests of the same process. It overrides the kind but not the enabled flag, hence 2 and
    // not 3.
    AITuningDirector::sForceApply = false;

    Director->Owner().Destroy();
    RunFrames();
    EXPECT_EQ(set.ActiveCount(), 0);
    behaviour->UpdateValue();
    EXPECT_FALSE(behaviour->HasValue());
    EXPECT_THROW(set.GetParameter(3), std::out_of_range);
}

TEST_F(TuningParametersTest, ASetCopiesValuesByIdAndAppendsWhatItLacks) {
    const auto param = [](std::string_view name, float value) {
        auto made = std::make_shared<AIFloatTuningParameter>(ObjectId(name));
        made->SetFloat(value);
        return made;
    };
    AITuningParameters mine;
    mine.AddParameter(ObjectId("A"), param("A", 1.0f));
    mine.AddParameter(ObjectId("B"), param("B", 2.0f));
    AITuningParameters theirs;
    theirs.AddParameter(ObjectId("B"), param("B", 20.0f));
    theirs.AddParameter(ObjectId("C"), param("C", 30.0f));

    mine.CopyValues(theirs);
    ASSERT_EQ(mine.Count(), 3);
    EXPECT_EQ(mine.GetParameter(0).GetFloat(), 1.0f);
    EXPECT_EQ(mine.GetParameter(1).GetFloat(), 20.0f);
    EXPECT_EQ(mine.GetParameter(2).GetFloat(), 30.0f);
    EXPECT_EQ(mine.GetParameter(2).Name(), ObjectId("C"));
    // A copy, not the other set's own parameter.
    theirs.GetParameter(1).SetFloat(31.0f);
    EXPECT_EQ(mine.GetParameter(2).GetFloat(), 30.0f);

    std::vector<AITuningConfParam> rows(3);
    rows[0].SetName(ObjectId("A"));
    rows[0].SetFloat(5.0f);
    rows[1].SetName(ObjectId("A"));
    rows[1].SetInt(6);
    rows[2].SetName(ObjectId("Z"));
    rows[2].SetFloat(7.0f);
    mine.CopyValues(rows);
    // The two rows named A were applied in order, so the later one wins and brings its type along:
    // a parameter made as a float now holds the integer 6, and reading it as a float gives 0 and
    // an error.
    EXPECT_TRUE(mine.GetParameter(0).IsInt());
    EXPECT_EQ(mine.GetParameter(0).GetInt(), 6);
    EXPECT_EQ(mine.GetParameter(0).GetFloat(), 0.0f);
    EXPECT_EQ(TakeErrors("AITuningParameter, wrong get type on row"), 1);
}

TEST_F(TuningParametersTest, AStoredConfigurationKeepsTheLapAndTheRowsOfEachElement) {
    auto applies = std::make_shared<AIFloatTuningParameter>(ObjectId("Applies"));
    applies->SetFloat(1.5f);
    auto other = std::make_shared<AIBoolTuningParameter>(ObjectId("Other"));
    other->SetTuningType(AITuningType::ePsycheConfig);
    other->UpdateValue(); // not applicable: stays without a value
    AITuningParametersMap map;
    map[ObjectId("Element")].AddParameter(applies->Name(), applies);
    map[ObjectId("Element")].AddParameter(other->Name(), other);
    AILapData lap;
    lap.mLapTime = 61.5f;
    lap.mNodesCollectedInfos = {{.mLateralDistanceFromSpline = -2.0f, .mSpeed = 30.0f},
                                {.mLateralDistanceFromSpline = 1.0f, .mSpeed = 50.0f}};
    lap.BuildInfos();
    // The extremes ignore the side, so -2 and 1 give 2 and 1. The average keeps the sign: (-2 + 1)
    // / 2 = -0.5.
    EXPECT_EQ(lap.mMaxSplineDistance, 2.0f);
    EXPECT_EQ(lap.mMinSplineDistance, 1.0f);
    EXPECT_DOUBLE_EQ(lap.mAvgSplineDistance, -0.5);
    EXPECT_DOUBLE_EQ(lap.mAvgSpeed, 40.0);

    AITuningConfiguration all;
    // With true, rows that do not apply are stored too, even without a value; with false they are
    // left out, hence two rows against one below.
    all.CopyFrom(lap, map, true);
    AITuningConfiguration active;
    active.CopyFrom(lap, map, false);
    EXPECT_EQ(all.mLapTime, 61.5f);
    EXPECT_EQ(all.mMaxSpeed, 50.0f);
    std::vector<AITuningConfParam> rows;
    ASSERT_TRUE(all.TryGetValue(ObjectId("Element"), rows));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(rows[1].HasValue());
    ASSERT_TRUE(active.TryGetValue(ObjectId("Element"), rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].GetFloat(), 1.5f);
    // rows still holds the result of the lookup before, and a failed lookup has to empty it.
    EXPECT_FALSE(active.TryGetValue(ObjectId("None"), rows));
    EXPECT_TRUE(rows.empty());
}

} // namespace
} // namespace Orvo::Velmora
