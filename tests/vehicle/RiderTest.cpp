/*
 * Seats the shipped rider on the player's bike and follows him through riding, a crash and his
 * return to the saddle. Scripted keys drive the bike, the bike's data feeds the animator's
 * parameters, and IK then holds hands and feet to the anchors of the bike model. After a hard hit
 * the controller switches from animation to a ragdoll, and a reposition switches it back. The
 * constructor does the assembly a race would do, so each test begins with a seated rider at rest.
 */
#include "vehicle/rider/Rider.h"
#include "PlayerBikeFixture.h"
#include "platform/animation/figure/Ragdoll.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "vehicle/composers/GfxBikeBinderComposer.h"
#include "vehicle/composers/GfxBinders.h"
#include "vehicle/rider/RiderAnimatorController.h"
#include "vehicle/rider/RiderAnimatorIK.h"

namespace Orvo::VKZ {
namespace {

/// The player's bike on open asphalt, with a maker's model and the shipped rider on it, put together as a race does.
class RiderTest : public PlayerBikeTest {
public:
    RiderTest() {
        StartRiding();
        const Ref<SceneObject> model = Assets().Load<Template>("models/valdoro")->Instantiate(Bike->Owner());
        const GfxBikeBinder& binder = *model->GetComponent<GfxBikeBinder>();
        // The anchors come from the binder of the maker's model and are on the bike before the
        // rider is bound to it. Reach later measures against these same transforms.
        Bike->DriverSeat = binder.PilotSeatTransform;
        Bike->PedalsLeftFoot = binder.LeftFootIKTarget;
        Bike->PedalsRightFoot = binder.RightFootIKTarget;
        Bike->HandlebarLeftHand = binder.LeftHandIKTarget;
        Bike->HandlebarRightHand = binder.RightHandIKTarget;
        RunStep(Spawn<GfxBikeBinderComposer>("GfxBikeBinderComposer: {}")
                    ->Compose(Bike, model->GetComponent<GfxBikeBinder>()));

        Driver = Spawn<Rider>("base: riders/driver");
        Model = Spawn("base: riders/rider");
        // The rider receives his model first and is bound to the bike second, so there is a model
        // to seat.
        Driver->Init(Model, Model->GetComponent<GfxRiderBinder>()->SkinnableRenderers);
        Driver->BindToVehicle(Bike);
        Controller = Model->GetComponent<RiderAnimatorController>();
        Animator = Model->GetComponent<Platform::Animator>();
        Animator->Culling = Platform::Animator::CullingMode::AlwaysAnimate; // no camera sees him here
        RunFrames();
    }

    const Figure& Body() const { return *Model->GetComponent<Figure>(); }
    Vec3 Hips() const { return Model->FindChild("Hips")->GetTransform().Position(); }
    float Parameter(const char* name) const { return Animator->GetFloat(name); }

    // Sets a key as held or released until the next call, so several keys can be down at once.
    static void Press(Key key, bool down = true) { Input::Script().Set(key, down); }
    void ReleaseAll() {
        for (const Key key : {Key::Up, Key::Down, Key::Left, Key::Right})
            Press(key, false);
    }

    /// Each hand at its grip and each foot on its peg, in metres.
    std::array<float, 4> Reach() const {
        // The order is left hand, right hand, left foot, right foot. The test of the grips relies
        // on it when it picks out index 2.
        return {Math::Distance(Body().LeftArm.End->Position(), Bike->HandlebarLeftHand->Position()),
                Math::Distance(Body().RightArm.End->Position(), Bike->HandlebarRightHand->Position()),
                Math::Distance(Body().LeftLeg.End->Position(), Bike->PedalsLeftFoot->Position()),
                Math::Distance(Body().RightLeg.End->Position(), Bike->PedalsRightFoot->Position())};
    }

    Ref<Rider> Driver;
    Ref<SceneObject> Model;
    Ref<RiderAnimatorController> Controller;
    Ref<Platform::Animator> Animator;
};

TEST_F(RiderTest, TheAnimatorIsFedFromTheBikeAndItsInput) {
    EXPECT_EQ(Driver->State, Rider::EState::OnBike);
    EXPECT_EQ(&Model->Parent()->GetTransform(), Bike->DriverSeat.Get());
    EXPECT_EQ(Animator->StateName(), "Waiting");

    Press(Key::Up);
    RunSeconds(3.0);
    EXPECT_EQ(Parameter("accelerationInput"), 1.0f);
    EXPECT_NEAR(Parameter("speed"), Speed(), 2.0f);
    EXPECT_GT(Parameter("speed"), 80.0f);
    EXPECT_EQ(Animator->StateName(), "Riding");

    Press(Key::Left);
    RunSeconds(1.5);
    const float lean = Bike->VehicleDataProvider->GetBankingAngle();
    // Banking is positive to the left, whereas the steer parameter below is negative to the left.
    EXPECT_GT(lean, 20.0f) << "a left turn leans left";
    EXPECT_NEAR(Parameter("angle"), lean, 5.0f);
    EXPECT_NEAR(Parameter("normalizedAbsAngle"), Bike->VehicleDataProvider->GetNormalizedBankingAngle(), 0.02f);
    EXPECT_LT(Parameter("steer"), -0.5f);

    ReleaseAll();
    Press(Key::Down);
    RunSeconds(0.3);
    // Throttle and brake share one parameter, from 1 at full throttle to -1 at full brake.
    EXPECT_EQ(Parameter("accelerationInput"), -1.0f);
    EXPECT_EQ(Animator->StateName(), "Braking");

    // Held at rest, the brake selects reverse.
    ASSERT_TRUE(RunUntil([&] { return Speed() < 0.5f; }, 10.0));
    // The brake key has stayed down since the bike stopped, so these seconds are ridden in reverse
    // and the signed speed turns negative.
    RunSeconds(4.0);
    EXPECT_TRUE(Bike->VehicleDataProvider->IsMovingBackwards());
    EXPECT_LT(Parameter("speed"), -3.0f);
    EXPECT_NEAR(Parameter("absSpeed"), -Parameter("speed"), 1e-4f);
    EXPECT_EQ(Falls, 0);
}

TEST_F(RiderTest, HandsAndFeetStayOnTheGripsAndPegs) {
    RunSeconds(2.0); // on the grid the left foot is down
    std::array<float, 4> reach = Reach();
    // Index 2 is the left foot, which must be well off its peg, while the other three limbs stay
    // within a centimetre.
    EXPECT_GT(reach[2], 0.2f);
    EXPECT_LT(std::max({reach[0], reach[1], reach[3]}), 0.01f);

    Press(Key::Up);
    // The first round, with Key::None, rides straight. Releasing everything and pressing Up again
    // at the end of each round drops the old turn before the next one begins.
    for (const Key turn : {Key::None, Key::Left, Key::Right}) {
        if (turn != Key::None)
            Press(turn);
        RunSeconds(2.0);
        reach = Reach();
        EXPECT_LT(std::ranges::max(reach), 0.02f) << "turning " << static_cast<int>(turn);
        ReleaseAll();
        Press(Key::Up);
    }
}

TEST_F(RiderTest, RidingAllocatesNothing) {
    Press(Key::Up);
    Press(Key::Left);
    // The first seconds may still allocate, for example while buffers grow. Only the steady riding
    // after them is counted.
    RunSeconds(2.0);
    const size_t before = AllocationCount();
    RunSeconds(5.0);
    EXPECT_EQ(AllocationCount(), before);
}

TEST_F(RiderTest, AHardHitThrowsTheRiderAndARepositionSeatsHimAgain) {
    // Kept from before the crash, to check afterwards that the rider comes back to the same seat.
    const Ref<SceneObject> seat = Bike->DriverSeat->Owner();
    Spawn("{layer: TrackCollisionLayer, position: [0, 1, 30], BoxCollider: {Size: [20, 2, 2]}}");
    // The near face of the box is at z = 29. At 150 km/h, about 41.7 m/s, that distance takes some
    // 0.7 s, well inside the limit of 3 s.
    Launch(Bike->BikeController, 150.0f);
    ASSERT_TRUE(RunUntil([&] { return Driver->State == Rider::EState::Fallen; }, 3.0));

    const Ref<Ragdoll> ragdoll = Model->GetComponent<Ragdoll>();
    EXPECT_EQ(Controller->Mode, RiderAnimatorController::AnimationMode::Ragdoll);
    EXPECT_EQ(ragdoll->GetMode(), Ragdoll::Mode::Active);
    // Without any pin weight the pose no longer holds the bodies, and physics alone moves them.
    EXPECT_EQ(ragdoll->PinWeight(), 0.0f);
    EXPECT_EQ(Parameter("FallBlend"), 0.0f);
    RunSeconds(2.0);
    EXPECT_FALSE(Model->Parent()) << "thrown off the bike";
    EXPECT_GT(Math::Distance(Hips(), seat->GetTransform().Position()), 0.5f);
    EXPECT_LT(Body().Head->Position().y, 0.5f) << "on the ground";

    Bike->BikeController->StartReposition({0, 0.3f, 0}, Math::Identity);
    Bike->BikeController->EndReposition();
    // The return to the saddle is complete one frame after the reposition ends.
    RunFrames();
    EXPECT_EQ(Driver->State, Rider::EState::OnBike);
    EXPECT_EQ(Controller->Mode, RiderAnimatorController::AnimationMode::Animator);
    EXPECT_EQ(ragdoll->GetMode(), Ragdoll::Mode::Disabled);
    EXPECT_EQ(Model->Parent(), seat);
    // Being a child of the seat is not enough: an offset left over from the fall would leave him
    // hovering beside it.
    EXPECT_EQ(Model->GetTransform().LocalPosition(), Math::Zero);
    // Ragdoll bodies that stayed enabled would go on moving the bones against the animation.
    for (const Ref<RigidBody>& body : Controller->RagdollBodies)
        EXPECT_FALSE(body->IsEnabled());
    RunSeconds(1.0);
    EXPECT_LT(std::ranges::max(Reach()), 0.02f);
}

TEST_F(RiderTest, OnlyARagdollThatFliesUpIsHeldDown) {
    Controller->SetAnimationMode(RiderAnimatorController::AnimationMode::Ragdoll);
    RunSeconds(0.1);
    // Gives every body the same vertical speed, runs a single frame as long as one physics step,
    // and returns the speed lost in it.
    const auto fallOf = [&](float climb) {
        for (const Ref<RigidBody>& body : Controller->RagdollBodies)
            body->SetVelocity({0, climb, 0});
        RunFrames(1, Time::FixedDelta());
        return climb - Controller->RagdollBodies.front()->Velocity().y;
    };
    const float gravity = 9.81f * Time::FixedDelta();
    EXPECT_NEAR(fallOf(-2.0f), gravity, 0.02f);
    EXPECT_NEAR(fallOf(0.5f), gravity, 0.02f);
    // At 4 m/s upwards a pull of 0.4 times the speed squared is added: 0.4 * 16 = 6.4 m/s² on top
    // of gravity's 9.81.
    EXPECT_NEAR(fallOf(4.0f), gravity + 0.4f * 16.0f * Time::FixedDelta(), 0.02f);

    // Forced, the same mode lets the ragdoll go and throws it anew.
    Animator->SetFloat("FallBlend", 1.0f);
    Controller->SetAnimationMode(RiderAnimatorController::AnimationMode::Ragdoll);
    EXPECT_EQ(Parameter("FallBlend"), 1.0f);
    Controller->SetAnimationMode(RiderAnimatorController::AnimationMode::Ragdoll, true);
    EXPECT_EQ(Parameter("FallBlend"), 0.0f);
}

} // namespace
} // namespace Orvo::VKZ
