/*
 * Checks how a figure's arm, spine and head are bent towards goals after animation, and how its
 * body falls as a ragdoll. The figure sits on a moving carrier, and its only clip holds the chest
 * one unit above the model. Tests write their wishes into Request, which Reacher hands to the
 * animator in each IK pass, then run frames and measure the joints.
 */
#include "platform/animation/animator/Animator.h"
#include "platform/animation/figure/Ragdoll.h"

#include "platform/physics/RigidBody.h"
#include "support/RuntimeTest.h"

namespace Platform {
namespace {

// Hands over the whole request on every pass, so a test sets it once and it holds for as many
// frames as it runs.
struct Reacher final : Component, IKPassListener {
    void OnIKPass() override { GetComponent<Animator>()->IK() = Request; }

    IKRequest Request;
};

REFLECT(Reacher, Component) {}

class FigureTest : public RuntimeTest {
protected:
    Transform& Joint(std::string_view path) { return Model->FindChild(path)->GetTransform(); }

    // Gravity is off for the carrier, so it moves only as a test tells it to. The shoulder is at
    // (0, 1, 0), the upper arm is 0.3 long and the lower 0.4, and the numbers in the tests follow
    // from these lengths.
    Ref<SceneObject> Carrier = Spawn(R"(
        RigidBody: {UseGravity: false}
        children:
          Model:
            Animator:
              Graph:
                Clips: {Sit: {Pose: {Chest: {Position: [0, 1, 0]}}}}
                Layers: [States: {Sitting: {Play: Sit}}]
            Figure: {Spine: Chest, Head: Head, RightArm: {Upper: Arm, Lower: Elbow, End: Hand}}
            Ragdoll: {}
            Reacher: {}
            children:
              Chest:
                RigidBody: {enabled: false}
                SphereCollider: {Radius: 0.2}
                children:
                  Head: {position: [0, 0.5, 0]}
                  Arm: {children: {Elbow: {position: [0, -0.3, 0], children: {Hand: {position: [0, -0.4, 0]}}}}}
    )");
    // Initialized in the order written: Joint looks through Model, and Model comes from Carrier.
    // The references below point into the figure and must not be used once Carrier is destroyed.
    Ref<SceneObject> Model = Carrier->FindChild("Model");
    IKRequest& Request = Model->GetComponent<Reacher>()->Request;
    Transform& Elbow = Joint("Chest/Arm/Elbow");
    Transform& Hand = Joint("Chest/Arm/Elbow/Hand");
};

// The hand rests at (0, 0.3, 0), so half weight ends midway to the goal. The arm reaches at most
// 0.3 + 0.4 = 0.7, where the goal at x = 5 is cut short, and at least 0.4 - 0.3 = 0.1, to which
// the goal at 0.01 is pushed out.
TEST_F(FigureTest, AHandGoesAsFarTowardsItsGoalAsWeightAndReachAllow) {
    const struct {
        Vec3 Goal;
        float Weight;
        Vec3 Hand;
    } cases[] = {
        {{0.2f, 0.9f, 0.4f}, 1.0f, {0.2f, 0.9f, 0.4f}},  {{0.0f, 0.9f, 0.4f}, 0.5f, {0.0f, 0.6f, 0.2f}},
        {{5.0f, 1.0f, 0.0f}, 1.0f, {0.7f, 1.0f, 0.0f}},  {{0.0f, 1.5f, 0.0f}, 1.0f, {0.0f, 1.5f, 0.0f}},
        {{0.0f, 1.0f, 0.01f}, 1.0f, {0.0f, 1.0f, 0.1f}}, {{0.2f, 0.9f, 0.4f}, 0.0f, {0.0f, 0.3f, 0.0f}},
    };
    for (const auto& [goal, weight, hand] : cases) {
        Request.RightHand = {.Position = goal, .PositionWeight = weight};
        RunFrames(3);
        EXPECT_LT(Math::Distance(Hand.Position(), hand), 1e-3f) << goal.x << " " << goal.y << " " << goal.z;
    }
}

// The goal is 0.5 from the shoulder, which makes a right triangle with sides 0.3 and 0.4. The
// elbow therefore stands 0.3 * 0.4 / 0.5 = 0.24 off the line to the hand, behind by default and to
// the right when hinted. Its local rotation must stay the same, because only the whole arm may
// swing round.
TEST_F(FigureTest, TheElbowBendsItsOwnWayUnlessHintedAndStaysAHinge) {
    Request.RightHand = {.Position = {0, 0.5f, 0},
                         .Rotation = Math::Euler(0, 0, 90),
                         .Hint = {1, 1, 0},
                         .PositionWeight = 1,
                         .RotationWeight = 1};
    RunFrames();
    EXPECT_NEAR(Elbow.Position().z, -0.24f, 1e-3f);
    const Quat bent = Elbow.LocalRotation();

    Request.RightHand.HintWeight = 1.0f;
    RunFrames();
    EXPECT_NEAR(Elbow.Position().x, 0.24f, 1e-3f);
    EXPECT_LT(Math::Angle(Elbow.LocalRotation(), bent), 0.2f);
    EXPECT_LT(Math::Angle(Hand.Rotation(), Request.RightHand.Rotation), 0.2f);
}

TEST_F(FigureTest, ALookIsSharedBetweenSpineAndHeadAndClamped) {
    Request.Look = {.Position = {10, 1.5f, 0}, .Weight = 1, .BodyWeight = 0.5f, .ClampWeight = 2.0f / 3.0f};
    RunFrames(3);
    EXPECT_NEAR(Joint("Chest").EulerAngles().y, 30.0f, 0.1f);
    EXPECT_NEAR(Joint("Chest/Head").EulerAngles().y, 60.0f, 0.1f);
}

TEST_F(FigureTest, AnimatingAllocatesNothing) {
    Request.RightHand = {.Position = {0.2f, 0.9f, 0.4f}, .PositionWeight = 1};
    // One frame runs first, so that what is allocated once at the start is not counted.
    RunFrames();
    const Ref<Animator> animator = Model->GetComponent<Animator>();
    const size_t before = AllocationCount();
    animator->Evaluate(0.02f);
    EXPECT_EQ(AllocationCount(), before);
}

// No frame runs between stopping the carrier and letting the figure go, so the body must keep the
// speed of 20 it was carried at. In half a second it gets 10 ahead and falls about 1.2, from a
// height of 1 to below 0.
TEST_F(FigureTest, ARagdollFliesOnWhenItsCarrierStopsAndIsPutBackAfterwards) {
    const Ref<RigidBody> carrier = Carrier->GetComponent<RigidBody>();
    const Ref<Ragdoll> ragdoll = Model->GetComponent<Ragdoll>();
    carrier->SetVelocity({0, 0, 20});
    RunSeconds(0.5);
    carrier->SetVelocity(Math::Zero);
    ragdoll->SetMode(Ragdoll::Mode::Active);
    ragdoll->SetPinWeight(0.0f);
    RunSeconds(0.5);
    EXPECT_NEAR(Joint("Chest").Position().z - carrier->Position().z, 10.0f, 1.0f);
    EXPECT_LT(Joint("Chest").Position().y, 0.0f);

    ragdoll->SetMode(Ragdoll::Mode::Disabled);
    RunFrames(5);
    // Switched off, the ragdoll gives the chest back to the clip, one unit above the carrier.
    EXPECT_LT(Math::Distance(Joint("Chest").Position(), carrier->Position() + Math::Up), 1e-3f);

    ragdoll->SetMode(Ragdoll::Mode::Active);
    Carrier->Destroy();
    RunFrames(3);
    EXPECT_FALSE(Model) << "a fallen figure goes with its carrier";
}

} // namespace
} // namespace Platform
