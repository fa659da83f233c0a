/*
 * Checks the behaviours that change a rider's speed, each on top of a lane behaviour that supplies
 * the target and its speed. A test poses the riders on the ring, lets rider 1 think a step and
 * reads the target or the contribution that comes out. Units differ: Pose takes m/s, while lane
 * speeds, target speeds and limits are in km/h.
 */
#include "ai/behaviours/SpeedBehaviours.h"
#include "ai/TrafficTest.h"

namespace Orvo::VKZ {
namespace {

using namespace Velmora;

// Rider 1 rides the line behind or ahead of rider 2. Rider 0, the human, is out of the way.
class SpeedBehavioursTest : public TrafficTest {
public:
    static constexpr float TopSpeed = 300.0f / 3.6f; ///< The mind's, in m/s.

    // Rider 0 stands at 300 m and the two others at the places given. Only rider 1 gets its lane
    // here, so a test that needs rider 2 to ride must enable that one's too.
    void StartPair(float own, float other) {
        StartRiders({300, own, other});
        Mind(1).EnableBehaviour(ObjectId("Lane"));
    }
    LaneBehaviour& Lane() { return Part<LaneBehaviour>(1); }
    const AITargetInfo& Target() const { return Mind(1).LastFrameTargetInfo(); }
};

TEST_F(SpeedBehavioursTest, KeepNextLooksFurtherAheadWithSpeedAndOnlyStraightAhead) {
    struct Case {
        float Speed, Ahead, Side;
        bool Seen;
    };
    StartPair(100, 110);
    Mind(1).EnableBehaviour(ObjectId("KeepNext"));
    const auto& keepNext = Part<KeepNextAISpeedBehaviour>(1);
    // At top speed the reach lies between 8 and 11 m, and at a standstill between 2.8 and 4 m. The
    // second case is near enough but 2.5 m aside, so it does not count.
    for (const Case& c : {Case{TopSpeed, 8, 0, true}, Case{TopSpeed, 8, 2.5f, false}, Case{TopSpeed, 11, 0, false},
                          Case{0, 2.8f, 0, true}, Case{0, 4, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.Speed << " m/s, a rider " << c.Ahead << " m ahead, " << c.Side
                                        << " m aside");
        Pose(1, 100, 0, c.Speed);
        Pose(2, 100 + c.Ahead, c.Side);
        Think(1);
        EXPECT_EQ(keepNext.VehicleInRange(), c.Seen);
    }
}

TEST_F(SpeedBehavioursTest, KeepNextSlowsToTheRiderAheadAndNeverSpeedsUp) {
    struct Case {
        float OtherSpeed, TargetSpeed;
    };
    StartPair(100, 106);
    Mind(1).EnableBehaviour(ObjectId("KeepNext"));
    Lane().Speed = 72;
    // 10 m/s is 36 km/h, below the lane's 72, and becomes the target. 30 m/s is 108 km/h, so the
    // lane's 72 stays. The distance to the rider ahead is passed on in both cases.
    for (const Case& c : {Case{10, 36}, Case{30, 72}}) {
        SCOPED_TRACE(testing::Message() << "the rider ahead at " << c.OtherSpeed << " m/s");
        Pose(1, 100, 0, TopSpeed);
        Pose(2, 106, 0, c.OtherSpeed);
        Think(1);
        EXPECT_NEAR(Target().mTargetSpeed, c.TargetSpeed, 0.1f);
        EXPECT_NEAR(Target().mTargetSpeedDistance, 6.0f, 0.1f) << "wanted by the time it is reached";
    }
}

// With the reach that racing needs; the default 10 m at the mind's top speed is 4.6 m here.
TEST_F(SpeedBehavioursTest, KeepNextBrakesBehindSlowerTrafficWithoutRunningIntoIt) {
    StartPair(100, 130);
    auto& keepNext = Part<KeepNextAISpeedBehaviour>(1);
    keepNext.mMaxForwardDistanceToCheck = 30;
    keepNext.mMinForwardDistanceToCheck = 5;
    Mind(1).EnableBehaviour(ObjectId("KeepNext"));
    Lane().Speed = 70;
    Part<LaneBehaviour>(2).Speed = 40;
    Mind(2).EnableBehaviour(ObjectId("Lane"));
    // Both start at their lane speeds, 30 km/h apart. Without braking, the 30 m between them would
    // be gone in 3.6 s.
    Pose(1, 100, 0, 70 / 3.6f);
    Pose(2, 130, 0, 40 / 3.6f);

    float nearest = Math::MaxFloat;
    for (int frame = 0; frame < 300; ++frame) {
        RunFrames();
        // Taken every frame, as the gap at the end would not show that the riders had been closer
        // on the way.
        nearest = std::min(nearest, PlaceOf(2) - PlaceOf(1));
    }
    EXPECT_GT(nearest, 2.5f);
    EXPECT_NEAR(Mind(1).SpeedKmh(), Mind(2).SpeedKmh(), 5.0f) << "follows at the same pace";
}

TEST_F(SpeedBehavioursTest, KeepTargetFollowsTheRiderOnlyOnceItHasFallenFarEnoughBehind) {
    struct Case {
        float Behind, Speed;
        bool Board, Follows;
    };
    StartPair(100, 0);
    auto& keepTarget = Part<KeepTargetAISpeedBehaviour>(1);
    keepTarget.mKeepMinSpeed = true;
    keepTarget.mTarget = Mind(2);
    Mind(1).EnableBehaviour(ObjectId("KeepTarget"));
    // Without the board the rider must be more than 40 m behind, with it more than 20. So 30 m
    // behind is too near in the first case and far enough in the fourth.
    for (const Case& c : {Case{30, 5, false, false}, Case{50, 5, false, true}, Case{50, -3, false, true},
                          Case{30, 5, true, true}, Case{10, 5, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.Behind << " m behind at " << c.Speed << " m/s"
                                        << (c.Board ? ", by the board" : ""));
        keepTarget.mUseBoardTarget = keepTarget.mUseBoardMinDistance = c.Board;
        // The board is filled in every case, also where it is not to be used: the first case would
        // follow at 30 m if the board's 20 counted there.
        Mind(1).AiBoard().SetValueObject(ObjectId("KeepSpeedTarget"), Mind(2));
        Mind(1).AiBoard().SetValueFloat(ObjectId("KeepSpeedTargetDistance"), 20); // instead of 40
        Lane().Speed = 36;
        Pose(1, 100, 0, 10);
        Pose(2, 100 - c.Behind, 0, c.Speed);
        Think(1);
        // The speed along the owner's heading, which the ring has turned from the other's.
        const float along = c.Speed * 3.6f * std::cos(2.0f * Math::Pi * c.Behind / Lap);
        // At 50 m behind, the ring has turned by 30 degrees, so 5 m/s, or 18 km/h, counts as 15.6.
        // The rider moving backwards would give a speed below zero, and the target stops at 0.
        EXPECT_NEAR(Target().mTargetSpeed, c.Follows ? std::max(0.0f, along) : 36.0f, 0.01f);
    }
}

TEST_F(SpeedBehavioursTest, KeepTargetRejectsABoardEntryThatIsNoRider) {
    StartPair(100, 50);
    auto& keepTarget = Part<KeepTargetAISpeedBehaviour>(1);
    keepTarget.mUseBoardTarget = true;
    // This is the bike and not its mind. The board takes the entry without complaint, and the
    // error comes only when the behaviour reads it while thinking.
    Mind(1).AiBoard().SetValueObject(ObjectId("KeepSpeedTarget"), Bikes[2]);
    Mind(1).EnableBehaviour(ObjectId("KeepTarget"));
    EXPECT_THROW(Think(1), std::runtime_error);
}

TEST_F(SpeedBehavioursTest, SpeedLimitCapsOnlyWhenSet) {
    StartPair(100, 200);
    Mind(1).EnableBehaviour(ObjectId("Limit"));
    Lane().Speed = 80;
    Pose(1, 100, 0, 10);
    Think(1);
    EXPECT_EQ(Target().mTargetSpeed, 80.0f);

    // The behaviour is already enabled, so a limit set later must work from the next step on.
    Part<AISpeedLimitBehaviour>(1).MaxAllowedSpeed = 50;
    Think(1);
    EXPECT_EQ(Target().mTargetSpeed, 50.0f);
}

TEST_F(SpeedBehavioursTest, FullThrottleHoldsWhileActiveEvenWhenTheTargetIsSlower) {
    StartPair(100, 200);
    Lane().Speed = 36;
    Pose(1, 100, 0, 20);
    // Thinking settles the target, and the control layer then turns it into a throttle, so both
    // must run before the contribution is read. At 20 m/s, 72 km/h, the bike is well above the
    // lane's 36, which by itself gives no throttle.
    const auto throttle = [&] {
        Think(1);
        Mind(1).UpdateControlLayerAI(Step);
        return Mind(1).CurrentStepContribution().ThrottleValue;
    };
    Mind(1).EnableBehaviour(ObjectId("FullThrottle"));
    EXPECT_EQ(throttle(), 1.0f);
    Mind(1).DisableBehaviour(ObjectId("FullThrottle"));
    EXPECT_EQ(throttle(), 0.0f);
}

TEST_F(SpeedBehavioursTest, ForceStopBrakesOrThrottlesBySpeedAndStopsTheBike) {
    struct Case {
        float Speed, Brake, Throttle;
    };
    StartPair(100, 300);
    Lane().Speed = 100;
    Mind(1).EnableBehaviour(ObjectId("Stop"));
    const auto& stop = Part<AIForceStopBehaviour>(1);
    // Both pedals work against the motion at 0.6 for each m/s: rolling back at 2 m/s asks for a
    // throttle of 1.2, and going forward at 1 m/s for a brake of 0.6. The behaviour's own
    // contribution is read, and it may exceed 1.
    for (const Case& c : {Case{-2, 0, 1.2f}, Case{1, 0.6f, 0}, Case{0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "at " << c.Speed << " m/s");
        Pose(1, 100, 0, c.Speed);
        Think(1);
        EXPECT_NEAR(stop.CurrentStepContribution().BrakeValue, c.Brake, 1e-4f);
        EXPECT_NEAR(stop.CurrentStepContribution().ThrottleValue, c.Throttle, 1e-4f);
        EXPECT_EQ(stop.CurrentStepContribution().SteerAngle, 0.0f);
    }

    Pose(1, 100, 0, 20);
    EXPECT_TRUE(RunUntil([&] { return Mind(1).Telemetry().GetSpeed() < 0.5f; }, 6.0)) << "however fast the line";
    // It starts at 100 m, so it has 60 m to stop in. From 20 m/s that takes a mean deceleration of
    // over 3.3 m/s².
    EXPECT_LT(PlaceOf(1), 160.0f);
}

} // namespace
} // namespace Orvo::VKZ
