/*
 * Runs rigid bodies through the whole simulation and compares them with results from mechanics.
 * Each test spawns objects from YAML, sets velocities or forces, advances time and then reads the
 * body, its transform or what a Witness on it heard. Step advances the physics by fixed steps,
 * which the expected numbers put at 0.01 s, while RunFrames advances by frames whose length need
 * not match. The order matters: a force acts in the next step only, and contacts are reported
 * while stepping.
 */
#include "platform/graphics/Graphics.h"
#include "platform/graphics/device/RecordingDevice.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsFixture.h"

namespace Platform {
namespace {

using BodyTest = PhysicsTest;
using testing::ElementsAre;

// Without gravity or angular drag, the expected speeds follow from the forces and hits alone. The
// mass of 2 enters those sums.
constexpr const char* Floating =
    "{name: Box, RigidBody: {Mass: 2, UseGravity: false, AngularDrag: 0}, BoxCollider: {}}";

TEST_F(BodyTest, ForcesActForOneStepAboutTheCentreOfMass) {
    const Ref<RigidBody> body = Spawn<RigidBody>(Floating);
    EXPECT_THAT(body->InertiaTensor(), IsNear(Vec3(1.0f / 3.0f), 0.01f));
    body->SetInertiaTensor({1, 4, 1});
    body->SetCenterOfMass({0, 0, 1});
    EXPECT_THAT(body->Position(), IsNear(Math::Zero));

    // The two forces cancel, leaving only a turn. The first acts 1 m from the centre of mass, a
    // torque of 400; divided by the inertia of 4 and applied for 0.01 s, that gives 1 rad/s. If
    // the force lasted longer than one step, the spin would be a multiple of that.
    body->AddForceAt({400, 0, 0}, {0, 0, 2});
    body->AddForce({-400, 0, 0});
    Step(100);
    EXPECT_THAT(body->AngularVelocity(), IsNear(Vec3(0, 1, 0)));
    EXPECT_THAT(body->WorldCenterOfMass(), IsNear(Vec3(0, 0, 1)));
    // The point lies 2 m from the centre of mass, so a spin of 1 rad/s moves it at 2 m/s.
    EXPECT_THAT(body->VelocityAt({0, 0, 3}), IsNear(Vec3(2, 0, 0), 0.01f));

    body->AngularDrag = 2.0f;
    Step(100);
    EXPECT_NEAR(body->AngularVelocity().y, std::exp(-2.0f), 0.005f);
}

TEST_F(BodyTest, FramesSeeEvenMotionWhateverTheirLength) {
    // Blending between steps depends on graphics being installed; the next test runs without it
    // and sees the raw poses.
    Runtime::Install<Graphics>(std::make_unique<RecordingDevice>());
    const Ref<RigidBody> body = Spawn<RigidBody>(Floating);
    body->SetVelocity({0, 0, 60});
    // Three frames last about 0.021 s, enough for two steps, so there are two poses to blend
    // before measuring begins. Frames are shorter than steps, so some contain no step and would
    // show no motion without blending.
    RunFrames(3, 1.0 / 144);
    for (int frame = 0; frame < 30; ++frame) {
        const float before = body->GetTransform().Position().z;
        RunFrames(1, 1.0 / 144);
        ASSERT_NEAR(body->GetTransform().Position().z - before, 60.0f / 144, 1e-3f);
    }

    body->SetVelocity(Math::Zero);
    body->GetTransform().SetPosition({5, 0, 0});
    RunFrames(1, 1.0 / 144);
    EXPECT_THAT(body->GetTransform().Position(), IsNear(Vec3(5, 0, 0))) << "a teleport is not blended";
}

TEST_F(BodyTest, WhereNothingDrawsFramesSeeThePoseOfTheLastStep) {
    const Ref<RigidBody> body = Spawn<RigidBody>(Floating);
    body->SetVelocity({0, 0, 60});
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames(1, 1.0 / 144);
        ASSERT_EQ(body->GetTransform().Position(), body->Position()) << "frame " << frame;
    }
}

TEST_F(BodyTest, ForcesDoNotPileUpWhileTheSimulationIsOff) {
    const Ref<RigidBody> body = Spawn<RigidBody>(Floating);
    Physics::SetAutoSimulation(false);
    for (int i = 0; i < 10; ++i) {
        Step();
        body->AddForce({200, 0, 0});
    }
    // Every Step discards the force added before it. Only the one from the last pass is still
    // waiting when Simulate runs: 200 / 2 * 0.01 = 1 m/s, where ten piled up would give 10.
    EXPECT_EQ(body->Velocity(), Math::Zero);
    Physics::Simulate(0.01f);
    EXPECT_THAT(body->Velocity(), IsNear(Vec3(1, 0, 0)));
}

TEST_F(BodyTest, ADroppedBoxBeginsStaysSleepsAndEndsOneContact) {
    const Ref<Collider> ground = AddGround();
    const Ref<RigidBody> body =
        Spawn<RigidBody>("{RigidBody: {CanSleep: true}, BoxCollider: {}, position: [0, 0.7, 0]}");
    const Ref<Witness> witness = body->Owner().AddComponent<Witness>();
    RunSeconds(3);
    EXPECT_THAT(body->Position(), IsNear(Vec3(0, 0.5f, 0), 0.02f));
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_TRUE(witness->Begun.OtherCollider == ground);
    // The box falls 0.2 m before touching, which gives sqrt(2 * 9.81 * 0.2), about 2 m/s. The sign
    // is positive because the velocity is that of the other side relative to the witness.
    EXPECT_NEAR(witness->Begun.RelativeVelocity.y, 2.0f, 0.15f);

    // The impulse has to wake the sleeping box as well as lift it, or the contact would never end.
    body->AddImpulse({0, 9, 0});
    Step(10);
    EXPECT_THAT(witness->Heard, ElementsAre("begin", "stay", "end"));
}

TEST_F(BodyTest, BodiesCollideByLayerAndReportTheirSpeedBeforeTheHit) {
    for (const std::string layer : {"Vehicle", "Ghost"}) {
        const Ref<RigidBody> hitter = Spawn<RigidBody>(Floating);
        const Ref<RigidBody> target = Spawn<RigidBody>("{layer: Vehicle, RigidBody: {Mass: 2, UseGravity: false}, "
                                                       "children: {A: {SphereCollider: {}}}, position: [0, 0, 3]}");
        const Ref<Witness> witness = target->Owner().AddComponent<Witness>();
        // This step comes before the layer change, so the change has to reach a body that is
        // already being simulated.
        Step();
        hitter->Owner().SetLayer(Layers::Find(layer));
        hitter->SetVelocity({0, 0, 10});
        Step(50);
        // Equal masses share the speed of 10 and move on at 5 each; a Ghost passes through and
        // leaves the target at rest. The reported velocity is still the 10 from before the hit.
        EXPECT_NEAR(target->Velocity().z, layer == "Vehicle" ? 5.0f : 0.0f, 0.2f);
        if (layer == "Vehicle") {
            EXPECT_TRUE(witness->Begun.OtherBody == hitter);
            EXPECT_THAT(witness->Begun.RelativeVelocity, IsNear(Vec3(0, 0, 10)));
        }
        // Both go at once, or the next pass would spawn its pair on top of them.
        hitter->Owner().DestroyNow();
        target->Owner().DestroyNow();
    }
}

TEST_F(BodyTest, AFastBodyNeitherTripsOnSeamsNorPassesThroughAMesh) {
    AddGround(100, 4.0f);
    const Ref<RigidBody> slider =
        Spawn<RigidBody>("{RigidBody: {}, BoxCollider: {Size: [1, 0.3, 1.6]}, position: [0.3, 0.15, -190]}");
    const Ref<RigidBody> bullet =
        Spawn<RigidBody>("{RigidBody: {}, SphereCollider: {Radius: 0.1}, position: [50, 5, 0]}");
    // At these speeds the slider covers 0.8 m and the bullet 0.9 m per step, far more than the
    // bullet's 0.2 m diameter, so checking only the end positions could miss the ground.
    slider->SetVelocity({5, 0, 80});
    bullet->SetVelocity({0, -90, 0});
    for (int step = 0; step < 300; ++step) {
        Step();
        ASSERT_NEAR(slider->Position().y, 0.15f, 0.1f) << step;
    }
    // Friction of 0.6 slows the slider by 0.6 * 9.81 m/s in each of the 3 seconds; catching on an
    // edge would cost more.
    EXPECT_NEAR(slider->Velocity().z, 80.0f - 0.6f * 9.81f * 3.0f, 2.0f);
    EXPECT_NEAR(bullet->Position().y, 0.1f, 0.02f);
}

TEST_F(BodyTest, ATriggerHearsOfFastPassesAndTeleportsOutButNotAcross) {
    const Ref<Witness> witness =
        Spawn("{BoxCollider: {Size: [9, 9, 0.1], IsTrigger: true}, position: [0, 0, 10]}")->AddComponent<Witness>();
    const Ref<RigidBody> body = Spawn<RigidBody>(Floating);
    // At 3 m per step the box is at z = 9 and then at 12, so no step ends with it touching the
    // thin trigger at 10. Both events must come from the path in between.
    body->SetVelocity({0, 0, 300});
    Step(10);
    // The exchange empties the list, so the teleports below are judged on their own.
    EXPECT_THAT(std::exchange(witness->Heard, {}), ElementsAre("enter Box", "exit Box"));
    EXPECT_EQ(body->Velocity().z, 300.0f);

    body->SetVelocity(Math::Zero);
    // The jump from 0 to 20 crosses the trigger without a sound; the stop at 10 enters it and the
    // jump back to 0 leaves it.
    for (const float z : {0.0f, 20.0f, 10.0f, 0.0f}) {
        body->GetTransform().SetPosition({0, 0, z});
        Step(3);
    }
    EXPECT_THAT(witness->Heard, ElementsAre("enter Box", "inside", "exit Box"));
}

TEST_F(BodyTest, AJointHoldsItsPivotAndItsLimitsWhileBothBodiesAreEnabled) {
    const Ref<SceneObject> post = Spawn(R"(
        RigidBody: {IsKinematic: true}
        BoxCollider: {}
        children:
          Arm:
            position: [0, 0, 0.5]
            RigidBody: {enabled: false}
            CapsuleCollider: {Center: [0, 0, 0.5], Axis: [0, 0, 1], Radius: 0.1, Height: 1.2}
            Joint: {ConnectedBody: .., MinAngles: [-10, 0, 0], MaxAngles: [40, 0, 0], Friction: 0.2}
    )");
    const Ref<RigidBody> arm = post->Child(0).GetComponent<RigidBody>();
    RunSeconds(0.5);
    EXPECT_THAT(arm->GetTransform().Forward(), IsNear(Math::Forward));
    // The ray passes through the arm's capsule at z = 1: while its body is disabled, the collider
    // is missing from queries too.
    EXPECT_FALSE(Physics::Raycast({{0, 5, 1}, Math::Down}));

    arm->SetEnabled(true);
    RunSeconds(2);
    EXPECT_THAT(arm->Position(), IsNear(Vec3(0, 0, 0.5f), 0.02f));
    // Gravity swings the arm down until the upper limit of 40 degrees stops it.
    EXPECT_NEAR(arm->GetTransform().EulerAngles().x, 40.0f, 2.0f);

    const size_t allocations = AllocationCount();
    // Once settled, stepping must not allocate at all, even with a joint at its limit.
    Step(10);
    EXPECT_EQ(AllocationCount(), allocations);
    // This removes both jointed bodies together; the step after it must cope with the joint being
    // gone.
    post->DestroyNow();
    Step();
}

} // namespace
} // namespace Platform
