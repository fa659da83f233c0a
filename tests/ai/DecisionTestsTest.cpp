/*
 * Puts rider 1's mind through the AI's decision tests, calling CheckDecision by hand with a chosen
 * time step. The decisions come from one template text that StartRiders hands to the minds, and a
 * case picks one by its id. A case sets position, speed or the mind's board, checks, and compares
 * the answer. Timed tests keep their count from one check to the next, so the order of poses,
 * enabling and checks within a case is part of what it proves.
 */
#include "ai/TrafficTest.h"
#include "ai/decisions/AIDecisionTests.h"

namespace Orvo::VKZ {
namespace {

using namespace Velmora;

// A decision for each test, and two that combine tests, on every mind.
constexpr std::string_view Decisions = R"(
children:
  Decisions:
    children:
      Elapsed:
        AIElapsedTimeDecisionTest: {mMaxTime: 0.5}
        AIDecision: {mId: Elapsed, mDecisionTests: [.]}
      NotElapsed:
        AIElapsedTimeDecisionTest: {mMaxTime: 0.5, mIsNot: true}
        AIDecision: {mId: NotElapsed, mDecisionTests: [.]}
      OutOfTrack:
        AIOutOfTrackTest: {}
        AIDecision: {mId: OutOfTrack, mDecisionTests: [.]}
      Stuck:
        AIStuckTest: {}
        AIDecision: {mId: Stuck, mDecisionTests: [.]}
      Respawn:
        AIRespawnDecisionTest: {}
        AIDecision: {mId: Respawn, mDecisionTests: [.]}
      ForcedRespawn:
        AIRespawnDecisionTest: {mForceRespawnAfter: true, mForceRespawnMaxTime: 2}
        AIDecision: {mId: ForcedRespawn, mDecisionTests: [.]}
      Fast:
        AIOverMinSpeedTest: {}
        AIDecision: {mId: Fast, mDecisionTests: [.]}
      RespawnDone:
        AIRespawnDoneDecisionTest: {}
        AIDecision: {mId: RespawnDone, mDecisionTests: [.]}
      OnGrid:
        AIStartOnGridTest: {}
        AIDecision: {mId: OnGrid, mDecisionTests: [.]}
      Fallen:
        AIFallRespawnDecisionTest: {}
        AIDecision: {mId: Fallen, mDecisionTests: [.]}
      Overtake:
        AIShouldOvertakeTest: {mNearbyVehiclesSensorID: Nearby, mSplineInfoCollectorSensorID: Line, mDeltaSpeedForOvertakeMul: 0.3}
        AIDecision: {mId: Overtake, mDecisionTests: [.]}
      OvertakeDone:
        AIOvertakeFinishedTest: {mNearbyVehicleSensorId: Nearby}
        AIDecision: {mId: OvertakeDone, mDecisionTests: [.]}
      FastForAWhile:
        AIOverMinSpeedTest: {}
        AIElapsedTimeDecisionTest: {mMaxTime: 0.5}
        AIDecision: {mId: FastForAWhile, mDecisionTests: [".:AIOverMinSpeedTest", ".:AIElapsedTimeDecisionTest"]}
      Always:
        AIDecision: {mId: Always}
      Never:
        AIDecision: {mId: Never, mDecisionBoolean: eOr}
)";

class DecisionTestsTest : public TrafficTest {
public:
    // Index 0 goes to 300, clear of the distances the cases use, so only riders 1 and 2 matter.
    // The poses put both on the middle of the road.
    void StartPair(float own, float other) {
        StartRiders({300, own, other}, std::string(Decisions));
        Pose(1, own, 0);
        Pose(2, other, 0);
    }

    // Searches rider 1's mind alone. An id the template lacks throws, so a mistyped name fails the
    // test instead of passing for a decision that doesn't hold.
    AIDecision& Decision(std::string_view id) const {
        for (const Ref<AIDecision>& decision : Mind(1).GetComponentsInChildren<AIDecision>())
            if (decision->Id() == ObjectId(id))
                return *decision;
        throw std::runtime_error("no such decision");
    }
    /// Enables the decision, and then says whether it holds at each of that many checks a quarter second apart.
    std::vector<bool> Checks(std::string_view id, int count, bool enable = true) {
        // Passing false leaves the decision as earlier checks left it, which the cases that follow
        // a count across several calls depend on.
        if (enable)
            Mind(1).EnableDecision(ObjectId(id));
        std::vector<bool> results;
        for (int i = 0; i < count; ++i) {
            Think(1);
            results.push_back(Decision(id).CheckDecision(0.25f));
        }
        return results;
    }
};

using testing::ElementsAre;

// With a limit of 0.5 s the checks fall at 0.25, 0.5 and 0.75 s: at exactly 0.5 the time has not
// yet elapsed, so only the third differs.
TEST_F(DecisionTestsTest, ElapsedTimeHoldsStrictlyAfterItsTimeAndANegatedOneUntilThen) {
    StartPair(100, 200);
    EXPECT_THAT(Checks("Elapsed", 3), ElementsAre(false, false, true));
    EXPECT_THAT(Checks("NotElapsed", 3), ElementsAre(true, true, false));
}

TEST_F(DecisionTestsTest, OutOfTrackHoldsAfterHalfASecondOffTheRoadAndForgetsItOnTheRoad) {
    StartPair(100, 200);
    Pose(1, 100, HalfWidth + 1);
    EXPECT_THAT(Checks("OutOfTrack", 3), ElementsAre(false, false, true));
    Pose(1, 100, 0);
    // This one check on the road must drop the time counted so far. Otherwise the first check past
    // the other edge would hold at once, instead of the third.
    EXPECT_THAT(Checks("OutOfTrack", 1, false), ElementsAre(false));
    Pose(1, 100, -HalfWidth - 1);
    EXPECT_THAT(Checks("OutOfTrack", 3, false), ElementsAre(false, false, true));
}

TEST_F(DecisionTestsTest, StuckCountsOnlyWhileTheThrottleIsOpen) {
    StartPair(100, 200);
    EXPECT_THAT(Checks("Stuck", 6), ElementsAre(false, false, false, false, false, false)) << "nothing asked yet";

    // The six checks before must have counted nothing: the first to hold is the fifth from here,
    // 1.25 s after the throttle opens.
    Mind(1).EnableBehaviour(ObjectId("Lane"));
    Think(1);
    Mind(1).UpdateControlLayerAI(TrafficTest::Step);
    // The counts below mean something only with an open throttle, so the case stops here without
    // one.
    ASSERT_GT(Mind(1).CurrentStepContribution().ThrottleValue, 0.0f);
    EXPECT_THAT(Checks("Stuck", 5, false), ElementsAre(false, false, false, false, true));
}

TEST_F(DecisionTestsTest, RespawnHoldsWhenTheBikeHasNotMovedForItsTimeOrAtTheForcedTime) {
    StartPair(100, 200);
    Mind(1).EnableDecision(ObjectId("Respawn"));
    // Steps of a whole second keep the sums exact, so that the limit itself can be tested.
    const auto check = [&] { return Decision("Respawn").CheckDecision(1.0f); };
    EXPECT_FALSE(check()) << "moved from where it was last seen";
    EXPECT_FALSE(check());
    // A move of 1 m starts the count again. The still second before it is lost: three more checks
    // stay false and the fourth, at 4 s, holds.
    Pose(1, 101, 0);
    EXPECT_FALSE(check());
    for (int second = 1; second < 4; ++second)
        EXPECT_FALSE(check());
    EXPECT_TRUE(check()) << "at exactly four seconds";

    Mind(1).EnableDecision(ObjectId("ForcedRespawn"));
    // The bike moves before both checks, so standing still can't explain the result: 1 s is short
    // of the forced 2 s, and the second check reaches it.
    Pose(1, 102, 0);
    EXPECT_FALSE(Decision("ForcedRespawn").CheckDecision(1.0f));
    Pose(1, 104, 0);
    EXPECT_TRUE(Decision("ForcedRespawn").CheckDecision(1.0f)) << "moving or not";
}

TEST_F(DecisionTestsTest, StateTestsReadTheRiderAsItIs) {
    StartPair(100, 200);
    for (const std::string_view id : {"Fast", "RespawnDone", "OnGrid", "Fallen"})
        Mind(1).EnableDecision(ObjectId(id));
    const auto holds = [&](std::string_view id) { return Decision(id).CheckDecision(0.25f); };

    // Pose takes m/s, hence the division. Just 50 km/h is not enough, while 51 is.
    Pose(1, 100, 0, 50 / 3.6f);
    EXPECT_FALSE(holds("Fast")) << "at exactly the minimum";
    Pose(1, 100, 0, 51 / 3.6f);
    EXPECT_TRUE(holds("Fast"));

    EXPECT_FALSE(holds("RespawnDone"));
    Mind(1).AiBoard().SetValueBool(AIConstants::Respawn_Done, true);
    EXPECT_TRUE(holds("RespawnDone"));

    EXPECT_TRUE(holds("OnGrid"));
    Mind(1).SetStartType(AIMind::EStartType::eStartRunning);
    EXPECT_FALSE(holds("OnGrid"));

    EXPECT_FALSE(holds("Fallen"));
    // The other bike is 3 m ahead, a gap that 40 m/s covers in about 0.075 s, well within the
    // second allowed.
    Pose(2, 103, 0);
    Pose(1, 100, 0, 40);
    EXPECT_TRUE(RunUntil([&] { return holds("Fallen"); }, 1.0)) << "once it has crashed into the other";
}

TEST_F(DecisionTestsTest, ShouldOvertakeLooksOnlyAtTheNearestRiderStraightAheadOnTheTrack) {
    struct Case {
        float Ahead, Side;
        bool Holds;
    };
    StartPair(100, 106);
    Mind(1).EnableDecision(ObjectId("Overtake"));
    // The first case holds; each of the others changes one thing from it: 12 m is too far ahead,
    // past the road's edge is off the track, and 3 m aside is not straight ahead.
    for (const Case& c : {Case{6, 0, true}, Case{12, 0, false}, Case{6, HalfWidth + 1, false}, Case{6, 3, false}}) {
        SCOPED_TRACE(testing::Message() << "a slower rider " << c.Ahead << " m ahead and " << c.Side << " m aside");
        // Clears the target that the case before may have left, so that the board shows this
        // case's answer alone.
        Mind(1).AiBoard().Reset();
        Pose(1, 100, 0, 20);
        Pose(2, 100 + c.Ahead, c.Side, 5);
        // Both riders are in place before the mind thinks, so the check works from this case's
        // positions.
        Think(1);
        EXPECT_EQ(Decision("Overtake").CheckDecision(0.25f), c.Holds);
        EXPECT_EQ(Mind(1).AiBoard().GetObjectValue(AIConstants::Overtake_target),
                  c.Holds ? Ref<Object>(Mind(2)) : nullptr);
    }
}

TEST_F(DecisionTestsTest, OvertakeIsFinishedWithNoTimeRunningOrOnceTheRiderIsBehind) {
    StartPair(100, 110);
    Mind(1).EnableDecision(ObjectId("OvertakeDone"));
    EXPECT_THAT(Checks("OvertakeDone", 1, false), ElementsAre(true)) << "no time is kept";

    // One second is more than the two quarter second checks below use up together, so the last
    // result comes from the other rider dropping from 110 to 95, behind this one at 100.
    Mind(1).AiBoard().SetValueFloat(AIConstants::Overtake_Current_Time, 1.0f);
    Mind(1).AiBoard().SetValueObject(AIConstants::Overtake_target, Mind(2));
    EXPECT_THAT(Checks("OvertakeDone", 1, false), ElementsAre(false));
    Pose(2, 95, 0);
    EXPECT_THAT(Checks("OvertakeDone", 1, false), ElementsAre(true));
}

TEST_F(DecisionTestsTest, AllMustHoldAndTheTestsAfterAFalseOneDoNotRun) {
    StartPair(100, 200);
    EXPECT_THAT(Checks("FastForAWhile", 3), ElementsAre(false, false, false)) << "standing";
    // 20 m/s is 72 km/h, over the minimum. Had the elapsed time run during the three standing
    // checks, 0.75 s would have passed already and the first check here would hold.
    Pose(1, 100, 0, 20);
    EXPECT_THAT(Checks("FastForAWhile", 3, false), ElementsAre(false, false, true)) << "the time starts now";
    // Without tests a decision holds by default, but not when it combines them with eOr.
    EXPECT_THAT(Checks("Always", 1), ElementsAre(true));
    EXPECT_THAT(Checks("Never", 1), ElementsAre(false));
}

} // namespace
} // namespace Orvo::VKZ
