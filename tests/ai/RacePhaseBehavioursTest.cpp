/*
 * Puts one rider on a ring, switches behaviours on and off by their ids, and checks what each does
 * to the rider's target, board, psyche or body. A test enables a behaviour, lets the mind think
 * for some seconds and then reads the result, so most expectations hold only after that step.
 * Board flags are the exception: they are read straight after enabling or disabling, with no step
 * between. Sides are in metres, positive to the right of the line.
 */
#include "ai/TrafficTest.h"
#include "ai/behaviours/AIRecoveryBehaviours.h"
#include "ai/behaviours/CollisionAvoidBehaviour.h"
#include "db/AICompetitorConfigData.h"

#include <fmt/format.h>

namespace Orvo::VKZ {
namespace {

using namespace Velmora;

// Rider 1 stands on the ring, 2 m right of its line, with the behaviours of a race's start and of recovery. Its line
// is the ring's middle, 5 m from either edge.
class RacePhaseBehavioursTest : public TrafficTest {
public:
    // The lap is the circumference of the ring's middle line, so this is that line's distance from
    // the centre, about 95.5 m.
    static constexpr float Radius = Lap / (2.0f * Math::Pi);

    RacePhaseBehavioursTest() {
        StartRiders({300, 100}, R"(
FollowSplineBehaviour: {mId: Follow, m_splineInfoCollectorID: Line}
AIRaceStartBehaviour: {mId: Start, MinMaxAdditionalOffset: [3, 3], TimeToTargetOffset: 2}
AIRaceEarlyStagesBehaviour:
  mId: Early
  CurrentCollisionAvoidBehaviour: .
  SafeCollisionAvoidBhConfiguration: ai/collision_avoid#Safe
AIRespawnBehaviour: {mId: Respawn}
AIGoBackBehaviour: {mId: Back}
AIKeepTrjOnTrackBehaviour: {mId: Keep, m_splineInfoCollectorID: Line}
AIAvoidSlipBehaviour: {mId: Slip})");
        // The 2 m are part of later expectations: the start's offset counts from here, so 2 + 3 =
        // 5 m, which the track's edge then cuts to 4.
        Pose(1, 100, 2);
    }

    AIMind& Rider() const { return Mind(1); }
    void Enable(std::string_view id) { Rider().EnableBehaviour(ObjectId(id)); }
    void Disable(std::string_view id) { Rider().DisableBehaviour(ObjectId(id)); }
    // Hides the base's Think, which takes a rider and a number of steps, hence the qualified call.
    // The quotient is rounded because a cast alone would drop a whole step whenever the division
    // came out just below a whole number.
    void Think(float seconds) { TrafficTest::Think(1, static_cast<int>(std::lround(seconds / Step))); }
    float HeldOffset() const { return Rider().AiBoard().GetFloatValue(AIConstants::Distance_From_Spline_Offset); }
    const AITargetInfo& Target() const { return Rider().LastFrameTargetInfo(); }
    /// Of the target, to the right of the line.
    float TargetSide() const {
        // The ring is centred on the world's origin and turns right, so a point to the right of
        // the line lies nearer the centre: 93.5 m from it gives about +2, and 97.5 m about -2.
        // Height is left out.
        const Vec3 target = Target().mTargetPosition;
        return Radius - Math::Length(Vec2(target.x, target.z));
    }
};

TEST_F(RacePhaseBehavioursTest, OffTheGridTheRiderHoldsItsPlaceWhileItsOffsetWidensWithinTheTrack) {
    Enable("Follow");
    Enable("Start");
    // Enabling sets the flag by itself, as no step has been thought yet.
    EXPECT_TRUE(Rider().AiBoard().GetBoolValue(AIConstants::Keep_Distance_From_Spline));
    Think(1.0f);
    // 2 m plus 3, kept a metre inside the edge, and halfway there.
    EXPECT_NEAR(HeldOffset(), 3.0f, 0.02f);
    EXPECT_NEAR(TargetSide(), 2.0f, 0.05f) << "an offset wider than the rider's place holds the rider where it is";
    Think(1.0f);
    EXPECT_NEAR(HeldOffset(), 4.0f, 1e-4f);
    // A third second, beyond the 2 s of TimeToTargetOffset, shows that the offset stays at its
    // limit instead of widening on.
    Think(1.0f);
    EXPECT_NEAR(HeldOffset(), 4.0f, 1e-4f);
}

TEST_F(RacePhaseBehavioursTest, LetGoTheRiderReturnsToTheLineInItsTimeOnlyTheFirstTime) {
    Enable("Follow");
    Enable("Start");
    Think(2.0f);
    Disable("Start");
    // The flag falls at once, but the target does not jump: from the held 4 m it is at 2 m after
    // half a second and on the line after a full one.
    EXPECT_FALSE(Rider().AiBoard().GetBoolValue(AIConstants::Keep_Distance_From_Spline));
    Think(0.5f);
    EXPECT_NEAR(TargetSide(), 2.0f, 0.05f) << "half of the held 4 m";
    Think(0.5f);
    EXPECT_NEAR(TargetSide(), 0.0f, 0.05f);

    // The second time a single step after disabling must find the target on the line already. A
    // return spread over time, as above, would still show some of the held offset here.
    Enable("Start");
    Think(0.5f);
    Disable("Start");
    Think(Step);
    EXPECT_NEAR(TargetSide(), 0.0f, 0.05f);
}

TEST_F(RacePhaseBehavioursTest, GoingBackReplacesTheTargetWithOneJustAheadAtASpeedBelowZero) {
    // Follow gives the rider a target first, so that there is one for Back to replace.
    Enable("Follow");
    Enable("Back");
    Think(Step);
    const Transform& bike = Rider().VehicleTransform();
    EXPECT_EQ(Target().mTargetSpeed, -10.0f);
    // Forward has a length of one, so the target is 1 m in front of the bike although the speed
    // asked for is negative.
    EXPECT_LT(Math::Distance(Target().mTargetPosition, bike.Position() + bike.Forward()), 1e-4f);
}

TEST_F(RacePhaseBehavioursTest, ARespawnPutsTheBikeBackOnceForEachTimeItIsEnabled) {
    // The bike's follower hears of the move only in the next fixed step.
    const auto side = [&] {
        const Vec3 position = Body(1).Position();
        return Radius - Math::Length(Vec2(position.x, position.z));
    };
    // From 3 m right the nearer edge is at +5, so the bike belongs at 5 - 0.8 = 4.2. Further down,
    // from 1 m left, the same sum gives -4.2.
    Pose(1, 100, 3);
    Enable("Respawn");
    Think(Step);
    EXPECT_NEAR(side(), 4.2f, 0.3f) << "on the nearer side, 0.8 m in from the edge";
    EXPECT_TRUE(Rider().AiBoard().GetBoolValue(AIConstants::Respawn_Done));

    // Respawn is still enabled and its work is done, so the bike must stay where it is now put.
    // The tolerance is tight because nothing may move it.
    Pose(1, 100, -1);
    Think(Step);
    EXPECT_NEAR(side(), -1.0f, 0.01f);
    // Disabling clears Respawn_Done, and enabling again then brings a second respawn.
    Disable("Respawn");
    EXPECT_FALSE(Rider().AiBoard().GetBoolValue(AIConstants::Respawn_Done));
    Enable("Respawn");
    Think(Step);
    EXPECT_NEAR(side(), -4.2f, 0.3f);
}

TEST_F(RacePhaseBehavioursTest, TheEarlyStagesMakeTheRiderItsBestAndCarefulAndThenGiveBackWhatItHad) {
    // Both numbers of each pair are the same, so the expected values do not depend on which of
    // them is used.
    Rider().ConfigurePsyche(LoadText<AICompetitorConfigData>(
        "{class: AICompetitorConfigData, mSkillMiddleValue: [0.3, 0.3], mSkillMaxValue: [1, 1], "
        "mAggressivityMaxValue: [1, 1], mErrorMiddleValue: [0.5, 0.5], mErrorMaxValue: [1, 1], "
        "mSkillRevolutionTime: [10, 10], mErrorRevolutionTime: [10, 10], mAggressivityRevolutionTime: [10, 10]}"));
    CollisionAvoidBehaviour& avoid = Part<CollisionAvoidBehaviour>(1);
    const auto normal = Assets().Load<AICollisionAvoidBhConfigData>("ai/collision_avoid#Normal");
    const auto safe = Assets().Load<AICollisionAvoidBhConfigData>("ai/collision_avoid#Safe");
    const AIPsyche& psyche = Rider().AiPsyche();
    // With a preset of its own the avoidance gets that back at the end. Without one there is
    // nothing to give back, and the safe value stays.
    for (const bool hadPreset : {true, false}) {
        avoid.SetCommonConfig(hadPreset ? normal : nullptr);
        // Both rounds start from the normal value, so a safe value found later can only have come
        // from the early stages.
        avoid.mBreakOnTimeToReach = normal->BreakOnTimeToReach();
        Enable("Early");
        Rider().UpdateStrategicLayerAI(0.1f);
        EXPECT_EQ(psyche.SkillVal(), 1.0f);
        EXPECT_EQ(psyche.AggressivityVal(), 1.0f);
        EXPECT_EQ(psyche.Error(), 0.0f);
        EXPECT_EQ(avoid.mBreakOnTimeToReach, safe->BreakOnTimeToReach());

        Disable("Early");
        Rider().UpdateStrategicLayerAI(0.1f);
        EXPECT_EQ(psyche.SkillVal(), 0.3f);
        EXPECT_NE(psyche.Error(), 0.0f);
        EXPECT_EQ(avoid.mBreakOnTimeToReach, (hadPreset ? normal : safe)->BreakOnTimeToReach()) << hadPreset;
    }
}

TEST_F(RacePhaseBehavioursTest, TheEarlyStagesLiftTheRiderTowardsItsBestOnlyAsFarAsItsLaunchLift) {
    const AIPsyche& psyche = Rider().AiPsyche();
    const struct {
        // The lift is the share of the way from the middle value to the best. At 0.5 the skill is
        // 0.3 + 0.5 * 0.7 = 0.65 and the aggressivity 0.2 + 0.5 * 0.8 = 0.6. The best error is
        // zero and not its maximum, so 0.5 falls to 0.25.
        float Lift, Skill, Aggressivity, Error;
    } cases[] = {{0.0f, 0.3f, 0.2f, 0.5f}, {0.5f, 0.65f, 0.6f, 0.25f}, {1.0f, 1.0f, 1.0f, 0.0f}};
    for (const auto& c : cases) {
        Rider().ConfigurePsyche(LoadText<AICompetitorConfigData>(fmt::format(
            "{{class: AICompetitorConfigData, mLaunchLift: {}, mSkillMiddleValue: [0.3, 0.3], mSkillMaxValue: [1, 1], "
            "mAggressivityMiddleValue: [0.2, 0.2], mAggressivityMaxValue: [1, 1], mErrorMiddleValue: [0.5, 0.5], "
            "mErrorMaxValue: [1, 1]}}",
            c.Lift)));
        Enable("Early");
        Rider().UpdateStrategicLayerAI(0.1f);
        EXPECT_NEAR(psyche.SkillVal(), c.Skill, 1e-6f) << c.Lift;
        EXPECT_NEAR(psyche.AggressivityVal(), c.Aggressivity, 1e-6f) << c.Lift;
        EXPECT_NEAR(psyche.Error(), c.Error, 1e-6f) << c.Lift;
        Disable("Early");
        // One more strategic update after disabling brings the middle skill back, which also lets
        // the next case start without the lift of this one.
        Rider().UpdateStrategicLayerAI(0.1f);
        EXPECT_EQ(psyche.SkillVal(), 0.3f) << c.Lift;
    }
}

TEST_F(RacePhaseBehavioursTest, KeepingTheTrajectoryAndAvoidingSlipChangeNothing) {
    Enable("Follow");
    Think(Step);
    // A copy, because Target() returns a reference: after the next step that could show the new
    // target, which would then be compared with itself.
    const AITargetInfo followed = Target();
    Enable("Keep");
    Enable("Slip");
    Think(Step);
    EXPECT_EQ(Target().mTargetPosition, followed.mTargetPosition);
    EXPECT_EQ(Target().mTargetSpeed, followed.mTargetSpeed);
    EXPECT_EQ(Part<AIAvoidSlipBehaviour>(1).GetFrontWheelsSlip(), 0.0f) << "the bike has no wheels by those indices";
    Disable("Slip");
    // Read without another step: disabling alone must reset the contribution.
    EXPECT_EQ(Part<AIAvoidSlipBehaviour>(1).CurrentStepContribution().BrakePriority, 1.0f) << "cleared";
}

} // namespace
} // namespace Orvo::VKZ
