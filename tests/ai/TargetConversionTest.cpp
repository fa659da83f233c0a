#include "ai/TrafficTest.h"
#include "ai/filters/AIInputFilters.h"

namespace Orvo::VKZ {
namespace {

using namespace Velmora;

// Rider 1 alone on the ring, which turns right on a radius of 95.5 m, aiming 40 m ahead on the line.
class TargetConversionTest : public TrafficTest {
public:
    static constexpr float Speed = 20.0f; ///< m/s: 0.43 g on the ring.

    TargetConversionTest() {
        StartRiders({300, 100}, "AIBreakThrottleReductionBySteerInputFilter: {mSteerToThrottle: 0.5}");
        Mind(1).EnableBehaviour(ObjectId("Lane"));
        Part<LaneBehaviour>(1).Ahead = 40.0f;
    }

    /// A bike that holds 1 g at full steer, and a steer in proportion to the g asked.
    void KnowTheBike() {
        AIConfig& config = Mind(1).AiConfig();
        config.mGripBySpeed = Curve::Constant(1.0f);
        config.mSteerByShareOfGrip = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    }

    /// One step of the mind, as far as what it sends to the bike, with the bike that far to the right of the line and
    /// moving that many degrees to the right of it.
    StepContribution Sent(float side = 0.0f, float heading = 0.0f) {
        Pose(1, 100, side, Speed);
        if (heading != 0.0f)
            Body(1).SetVelocity(Math::Euler(0.0f, heading, 0.0f) * Body(1).Velocity());
        Think(1);
        Mind(1).UpdateControlLayerAI(Step);
        return Mind(1).CurrentStepContribution();
    }
    float SteerAt(float side, float heading = 0.0f) { return Sent(side, heading).SteerAngle; }
};

TEST_F(TargetConversionTest, OnTheLineTheRiderSteersForTheLinesCurveAndOffItBackTowardsIt) {
    EXPECT_EQ(SteerAt(0.0f), 1.0f) << "the aim alone, 6 degrees off the heading, is at full lock";
    KnowTheBike();
    const float onTheLine = SteerAt(0.0f);
    EXPECT_NEAR(onTheLine, Speed * Speed / (Lap / (2.0f * Math::Pi)) / 9.81f, 0.02f);
    EXPECT_GT(SteerAt(-2.0f), onTheLine + 0.05f) << "outside the corner";
    EXPECT_LT(SteerAt(2.0f), onTheLine - 0.05f) << "inside it";
    EXPECT_GT(SteerAt(0.0f, -5.0f), onTheLine + 0.05f) << "heading out of it";
    EXPECT_EQ(SteerAt(0.0f, 180.0f), -1.0f) << "a target behind is the aim's alone: full lock towards it";
}

TEST_F(TargetConversionTest, ABikeThatGivesWhatItHoldsIsSteeredByThatRatherThanByTheMindsTable) {
    KnowTheBike();
    const float byTheMind = SteerAt(0.0f);
    Bikes.at(1)->BikeController->GripBySpeed = Curve::Constant(2.0f);
    EXPECT_NEAR(SteerAt(0.0f), 0.5f * byTheMind, 0.02f) << "a bike that holds twice the g steers half as far";
}

TEST_F(TargetConversionTest, TheLinesCurveTakesOverBetweenItsSpeeds) {
    KnowTheBike();
    AIConfig& config = Mind(1).AiConfig();
    const float followed = SteerAt(0.0f);
    const float kmh = Speed * 3.6f;
    config.mLineCurveSteerFromSpeed = kmh;
    config.mLineCurveSteerFullSpeed = kmh + 20.0f;
    EXPECT_EQ(SteerAt(0.0f), 1.0f);
    config.mLineCurveSteerFromSpeed = kmh - 10.0f;
    config.mLineCurveSteerFullSpeed = kmh + 10.0f;
    EXPECT_NEAR(SteerAt(0.0f), 0.5f * (1.0f + followed), 1e-4f);
}

// A filter that halves the throttle each step, and a target far above the speed.
TEST_F(TargetConversionTest, AThrottleCutByAFilterSettlesAtTheCutWhenItRisesFromTheTargetsOwn) {
    const Ref<AIInputFilter> filter = Mind(1).Owner().GetComponent<AIBreakThrottleReductionBySteerInputFilter>();
    filter->mMind = Mind(1).Owner().GetComponent<AIMind>();
    Mind(1).mActiveInputFilters = {filter};
    Part<LaneBehaviour>(1).Speed = 200.0f;
    for (const auto& [own, settled] : {std::pair{false, 0.06f}, {true, 0.5f}}) {
        SCOPED_TRACE(own ? "from the target's own" : "from what was sent");
        Mind(1).AiConfig().mThrottleRampsFromItsOwn = own;
        for (int i = 0; i < 50; ++i)
            Sent();
        EXPECT_NEAR(Sent().ThrottleValue, settled, 0.005f);
    }
}

} // namespace
} // namespace Orvo::VKZ
