/*
 * Starts three riders beside a tuning director and checks that, after one frame, it has taken
 * rider 1 with its data collector and deactivated the other two.
 */
#include "ai/TrafficTest.h"
#include "ai/tools/AITuningDirector.h"

namespace Orvo::VKZ {
namespace {

class TuningRiderChoiceTest : public TrafficTest {
public:
    Ref<AITuningDirector> Director = Spawn<AITuningDirector>("AITuningDirector: {mDirectorTimeScale: 1}");
};

TEST_F(TuningRiderChoiceTest, TunesTheFirstAIRiderAndPutsTheHumanAndTheOtherRidersAway) {
    StartRiders({300, 10, 17}, "\nAITuningDataCollector: {mMind: .}");
    RunFrames();
    ASSERT_TRUE(Director->ReadyToTune());
    EXPECT_EQ(Director->mMind, &Mind(1));
    EXPECT_EQ(Director->DataCollector(), Mind(1).GetComponent<AITuningDataCollector>());
    EXPECT_FALSE(Bikes[0]->Owner().IsActive());
    EXPECT_TRUE(Bikes[1]->Owner().IsActive());
    EXPECT_FALSE(Bikes[2]->Owner().IsActive());
    // Being ready does not depend on having parameters: a mind with a collector is enough.
    EXPECT_EQ(Director->TuningParametersCount(), 0);
}

} // namespace
} // namespace Orvo::VKZ
