/*
 * Rides a bike by hand along a closed line and checks what the lap collector reports: a finished
 * lap with its time and nodes, or a disruption. The fixture keeps the lap times in a list and the
 * disruptions as letters in a string, so one comparison covers both their number and their order.
 * The start is crossed at indexes 200 and 400, and riding takes about 0.02 s a point.
 */
#include "ai/tools/TuningFixture.h"

namespace Orvo::Velmora {

REFLECT(TuningVehicle, Vehicle) {
    FIELD(Repositioner);
}
REFLECT(TuningRepositioner, SplineRepositioner) {}

namespace {

class TuningDataCollectorTest : public TuningTest {
public:
    TuningDataCollectorTest() {
        Collector->OnLapDone.Add(Collector.Get(), [this](AITuningDataCollector::Nodes& nodes, float lapTime) {
            Laps.push_back(lapTime);
            NodeCount = nodes.size();
        });
        Collector->OnStuck.Add(Collector.Get(), [this] { Events += 'S'; });
        Collector->OnFlip.Add(Collector.Get(), [this] { Events += 'F'; });
        Collector->OnOutOfTrack.Add(Collector.Get(), [this] { Events += 'O'; });
    }

    std::vector<float> Laps;
    size_t NodeCount = 0;
    std::string Events;
};

TEST_F(TuningDataCollectorTest, ALapRunsFromOneCrossingOfTheStartToTheNextThroughTheMiddle) {
    StartAt(180.0f);
    RideTo(200.0f);
    // Read from the clock, not worked out as 200 points of 0.02 s, since the respawn and the roll
    // back below add frames to the lap.
    const double opened = Time::PreciseNow();
    RideTo(205.0f);
    EXPECT_TRUE(Laps.empty()); // the first crossing opens the timed lap
    EXPECT_TRUE(Collector->ValidLapTime());

    // A respawn a little way back, and rolling back a point: neither is the start crossed.
    RideTo(260.0f);
    StartAt(256.0f);
    RideTo(255.0f, -1.0f);
    EXPECT_TRUE(Laps.empty());

    RideTo(400.0f);
    const double closed = Time::PreciseNow();
    RideTo(405.0f);
    ASSERT_EQ(Laps.size(), 1u);
    EXPECT_NEAR(Laps[0], closed - opened, 0.05);
    EXPECT_EQ(NodeCount, static_cast<size_t>(Points));
    EXPECT_EQ(Events, "");
}

TEST_F(TuningDataCollectorTest, CrossingTheStartTwiceWithoutTheMiddleRestartsTheLapUnreported) {
    StartAt(190.0f);
    RideTo(205.0f);
    // Back over the start, then forward again: counted from the first crossing, the time would be
    // about 50 points, or 1.0 s, and not the 0.6 s expected.
    RideTo(195.0f, -1.0f);
    RideTo(210.0f);
    RideTo(230.0f);
    EXPECT_TRUE(Laps.empty());
    EXPECT_NEAR(Collector->LapTime(), 0.02f * 30.0f, 0.05f); // from the second crossing on
}

TEST_F(TuningDataCollectorTest, AStandingBikeIsStuckFiveSecondsAfterTheTestsBegin) {
    StartAt(20.0f);
    // Two seconds pass before the tests begin, then five of standing: nothing at 6.9 s, an S by
    // 7.1 s and, the count having begun again, another by 12.1 s.
    RunSeconds(6.9);
    EXPECT_EQ(Events, "");
    RunSeconds(0.2);
    EXPECT_EQ(Events, "S");
    RunSeconds(5.0);
    EXPECT_EQ(Events, "SS");
}

TEST_F(TuningDataCollectorTest, HeadingAwayFromTheLineIsAFlipInEveryStep) {
    StartAt(20.0f);
    RunSeconds(2.0);
    Place(20.0f, 0.0f, 59.0f);
    RunFrames(3);
    EXPECT_EQ(Events, "");
    // The line's direction is that of the segment ahead, a degree off the circle's tangent.
    Place(20.0f, 0.0f, -62.0f);
    // A frame need not hold exactly one fixed step, so the flips are compared with the steps that
    // really ran.
    const int steps = Time::FixedStepCount();
    RunFrames(3);
    EXPECT_EQ(Events, std::string(static_cast<size_t>(Time::FixedStepCount() - steps), 'F'));
    EXPECT_GT(Collector->mMaxDeltaAngle, 60.0f);
    Collector->Reset();
    EXPECT_EQ(Collector->mMaxDeltaAngle, 0.0f);
}

TEST_F(TuningDataCollectorTest, OffTheTrackForASecondOfATimedLap) {
    StartAt(190.0f);
    RideTo(300.0f);
    // With the 1.1 s below, the bike stands for 2.6 s, too short to add an S for being stuck.
    RunSeconds(1.5); // standing on the track
    EXPECT_EQ(Events, "");
    Place(300.0f, HalfWidth + 1.0f);
    RunSeconds(1.1);
    EXPECT_EQ(Events, "O");
}

class TuningToolsWithoutDirectorTest : public RuntimeTest {};

TEST_F(TuningToolsWithoutDirectorTest, RemoveThemselvesWhenEnabled) {
    const Ref<SceneObject> rider = Spawn("{AITuningDataCollector: {}, AIConfigTuningElement: {}, "
                                         "AITuningStartPosition: {}, AISteerInterpolationTuningElement: {}}");
    RunFrames();
    EXPECT_FALSE(rider->GetComponent<AITuningDataCollector>());
    EXPECT_FALSE(rider->GetComponent<AITuningStartPosition>());
    EXPECT_FALSE(rider->GetComponent<AITuningElement>());
    EXPECT_EQ(TakeErrors("OnDestroy AIConfigTuningElment"), 1);
}

} // namespace
} // namespace Orvo::Velmora
