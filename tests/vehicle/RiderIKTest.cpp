/*
 * Checks how a rider's limbs and head follow their targets, on a figure just large enough for the
 * job. The constructor writes a graph and a settings asset, AddRider builds a rider that uses
 * both, and the tests set animator parameters and call Evaluate by hand. Each pass lets the
 * current state move the weights in the settings, which then reach the IK request and finally the
 * transforms. The tests read all three stages, so a failure shows where along that path a value
 * went astray.
 */
#include "platform/animation/animator/Animator.h"
#include "support/MathMatchers.h"
#include "support/RuntimeTest.h"
#include "vehicle/rider/LookAt.h"
#include "vehicle/rider/RiderAnimatorIK.h"

namespace Orvo::VKZ {
namespace {

/// A torso with two arms, whose states let go of the left hand and look at something.
class RiderIKTest : public RuntimeTest {
public:
    // Both files must exist before AddRider, whose text refers to them by name. Holding has a
    // factor of 1 and so reaches its weights in one pass, while LettingGo states no factor and
    // uses the default. The transitions take zero seconds, so a new state governs the very next
    // pass.
    RiderIKTest() {
        WriteFile("graph.yaml", R"(
            class: AnimatorGraph
            Parameters: {letGo: Bool, look: Bool, elbow: Float}
            Layers:
              - States:
                  Holding:
                    Behaviours: [RiderAnimatorIKSetWeights: {LeftFootWeight: 1, RightFootWeight: 1, LeftHandWeight: 1,
                        RightHandWeight: 1, InterpolationFactor: 1}]
                    Transitions: [{To: LettingGo, When: [letGo], Seconds: 0}, {To: Looking, When: [look], Seconds: 0}]
                  LettingGo:
                    Behaviours: [RiderAnimatorIKSetWeights: {LeftFootWeight: 1, RightFootWeight: 0.5, LeftHandWeight: 0,
                        RightHandWeight: 1}]
                    Transitions: [{To: Holding, When: [not letGo], Seconds: 0}]
                  Looking:
                    Behaviours: [LookAtStateBehaviour: {Settings: {bodyWeight: {Value: 0.5}, clampWeight: {Value: 0}}}]
        )");
        WriteFile("settings.yaml", R"(
            class: IKSettingsData
            RightElbowWeight: {isParameter: true, Parameter: elbow}
        )");
    }

    Ref<SceneObject> AddRider() {
        const Ref<SceneObject> rider = Spawn(R"(
            Animator: {Graph: graph}
            Figure:
              Spine: Chest
              Head: Head
              RightArm: {Upper: RightArm, Lower: RightForearm, End: RightHand}
              LeftArm: {Upper: LeftArm, Lower: LeftForearm, End: LeftHand}
            RiderAnimatorIK:
              Animator: .
              _Settings: settings
              CloneSettings: true
              _Targets: {RightHand: RightGrip, LeftHand: LeftGrip, RightElbow: RightElbowHint}
            children:
              Chest:
                position: [0, 1, 0]
                children:
                  Head: {position: [0, 0.5, 0]}
                  RightArm: {position: [0.2, 0.3, 0], children: {RightForearm: {position: [0, -0.3, 0],
                    children: {RightHand: {position: [0, -0.3, 0]}}}}}
                  LeftArm: {position: [-0.2, 0.3, 0], children: {LeftForearm: {position: [0, -0.3, 0],
                    children: {LeftHand: {position: [0, -0.3, 0]}}}}}
              RightGrip: {position: [0.3, 1.2, 0.4], rotation: [-60, 0, 0]}
              LeftGrip: {position: [-0.3, 1.2, 0.4]}
              RightElbowHint: {position: [1, 1.3, 0]}
        )");
        // A pass of no duration brings the weights of Holding to 1 before a test changes anything.
        // The halving expected further down starts from that 1.
        rider->GetComponent<Platform::Animator>()->Evaluate(0.0f);
        return rider;
    }

    static Platform::Animator& AnimatorOf(const Ref<SceneObject>& rider) {
        return *rider->GetComponent<Platform::Animator>();
    }
    static IKSettingsData& SettingsOf(const Ref<SceneObject>& rider) {
        // With CloneSettings on, this is the rider's own copy, so writing to it or reading from it
        // does not involve the asset.
        return *rider->GetComponent<RiderAnimatorIK>()->Settings();
    }
    static Transform& Part(const Ref<SceneObject>& rider, std::string_view path) {
        return rider->FindChild(path)->GetTransform();
    }
};

TEST_F(RiderIKTest, ALimbLetsGoByTheStatesFactorAtEachPassAndAloneInItsRider) {
    const Ref<SceneObject> rider = AddRider();
    const Ref<SceneObject> other = AddRider();
    IKSettingsData& settings = SettingsOf(rider);
    Platform::Animator& animator = AnimatorOf(rider);
    animator.SetBool("letGo", true);
    // Each pass covers half of what is left to the target of 0: 1, 0.5, 0.25, 0.125. The step
    // belongs to the pass and not to the elapsed time.
    for (const float expected : {0.5f, 0.25f, 0.125f}) {
        animator.Evaluate(0.02f);
        EXPECT_FLOAT_EQ(settings.LeftHandPositionWeight.Value, expected);
        EXPECT_FLOAT_EQ(settings.LeftHandRotationWeight.Value, expected);
        EXPECT_FLOAT_EQ(animator.IK().LeftHand.PositionWeight, expected);
    }
    // The right foot heads for 0.5 in the same way: 1, 0.75, 0.625, 0.5625.
    EXPECT_FLOAT_EQ(settings.RightFootPositionWeight.Value, 0.5625f) << "halfway to 0.5 three times";
    EXPECT_EQ(settings.RightHandPositionWeight.Value, 1.0f);
    // The second rider uses the same settings asset. Were it shared, his left hand would read
    // 0.125 here.
    EXPECT_EQ(SettingsOf(other).LeftHandPositionWeight.Value, 1.0f) << "each rider has settings of its own";

    animator.SetBool("letGo", false);
    animator.Evaluate(0.02f);
    EXPECT_EQ(settings.LeftHandPositionWeight.Value, 1.0f) << "a factor of 1 arrives at once";
}

TEST_F(RiderIKTest, HandsReachTheirTargetsAndALimbWithoutOneLetsGo) {
    const Ref<SceneObject> rider = AddRider();
    Platform::Animator& animator = AnimatorOf(rider);
    // The state still asks for a left hand weight of 1. The missing target has to override that,
    // or the hand would be pulled towards a place nobody set.
    rider->GetComponent<RiderAnimatorIK>()->Targets().LeftHand = nullptr;
    animator.Evaluate(0.02f);

    const Transform& grip = Part(rider, "RightGrip");
    // The shoulder is at (0.2, 1.3, 0), about 0.42 m from the grip, and the arm is 0.6 m long, so
    // the hand can arrive exactly.
    EXPECT_THAT(Part(rider, "Chest/RightArm/RightForearm/RightHand").Position(), IsNear(grip.Position()));
    // The grip is pitched by 60 degrees, so a hand that only moved and did not turn would fail
    // this.
    EXPECT_LT(Math::Angle(Part(rider, "Chest/RightArm/RightForearm/RightHand").Rotation(), grip.Rotation()), 0.1f);
    const IKRequest& ik = animator.IK();
    EXPECT_EQ(ik.LeftHand.PositionWeight, 0.0f);
    EXPECT_EQ(ik.LeftHand.RotationWeight, 0.0f);
    // The feet were never given targets, so the foot weight of 1 in Holding comes to nothing as
    // well.
    EXPECT_EQ(ik.RightFoot.PositionWeight, 0.0f);
    // This is the hanging pose: chest at height 1, shoulder 0.3 above it, then two segments of 0.3
    // down, which gives 0.7.
    EXPECT_THAT(Part(rider, "Chest/LeftArm/LeftForearm/LeftHand").Position(), IsNear(Vec3(-0.2f, 0.7f, 0.0f)));
}

TEST_F(RiderIKTest, AnElbowWeightMayFollowAParameter) {
    const Ref<SceneObject> rider = AddRider();
    Platform::Animator& animator = AnimatorOf(rider);
    // RightElbowWeight is bound to this parameter in the settings file, so the value passes
    // through unchanged and no state has to set it.
    animator.SetFloat("elbow", 0.75f);
    animator.Evaluate(0.02f);
    EXPECT_EQ(animator.IK().RightHand.HintWeight, 0.75f);
    EXPECT_EQ(animator.IK().RightHand.Hint, Part(rider, "RightElbowHint").Position());
    EXPECT_EQ(animator.IK().LeftHand.HintWeight, 0.0f) << "no hint for this elbow";
}

TEST_F(RiderIKTest, ALookNeedsATargetAndTurnsTheHeadTowardsIt) {
    const Ref<SceneObject> rider = AddRider();
    Platform::Animator& animator = AnimatorOf(rider);
    animator.SetBool("look", true);
    animator.Evaluate(0.02f);
    // The Looking state is active by now, yet without a target its weight stays 0 and the head is
    // left alone.
    EXPECT_EQ(animator.IK().Look.Weight, 0.0f);

    // The head is also 1.5 high, so the target lies level with it along +x and the turn from +z is
    // a pure yaw of 90 degrees.
    const Ref<SceneObject> target = Spawn("position: [10, 1.5, 0]");
    animator.GetBehaviour<LookAtStateBehaviour>()->Target =
        std::make_shared<LookAtStateBehaviour::LookAtTarget>(target->GetTransform());
    animator.Evaluate(0.02f);
    EXPECT_EQ(animator.IK().Look.Weight, 1.0f);
    EXPECT_EQ(animator.IK().Look.BodyWeight, 0.5f);
    EXPECT_EQ(animator.IK().Look.Position, target->GetTransform().Position());
    // This is the world angle. The body takes a share of the turn with its weight of 0.5, and the
    // head has to make up the rest.
    EXPECT_NEAR(Part(rider, "Chest/Head").EulerAngles().y, 90.0f, 0.5f);
}

TEST_F(RiderIKTest, AHeadShakesOnlyAboutTheAxesThatHaveRoom) {
    const Ref<SceneObject> rider = AddRider();
    rider->AddComponent<HeadBobble>([&](HeadBobble& bobble) {
        bobble.Animator = rider->GetComponent<Platform::Animator>();
        bobble.MaximumAngularShake = {0, 4, 0};
    });
    float least = 0.0f, most = 0.0f;
    for (int frame = 0; frame < 100; ++frame) {
        RunFrames();
        const Vec3 turn = Part(rider, "Chest/Head").LocalEulerAngles();
        // Euler angles may come back as 359 rather than -1, so they are compared through
        // DeltaAngle, which wraps them.
        EXPECT_NEAR(Math::DeltaAngle(0.0f, turn.x), 0.0f, 1e-3f);
        EXPECT_NEAR(Math::DeltaAngle(0.0f, turn.z), 0.0f, 1e-3f);
        least = std::min(least, Math::DeltaAngle(0.0f, turn.y));
        most = std::max(most, Math::DeltaAngle(0.0f, turn.y));
    }
    EXPECT_GE(least, -4.0f);
    EXPECT_LE(most, 4.0f);
    // The limits above would also hold for a head that never moves. A spread of more than one
    // degree shows that it does shake.
    EXPECT_GT(most - least, 1.0f);
}

} // namespace
} // namespace Orvo::VKZ
