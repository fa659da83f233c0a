/*
 * Checks the wheel physics at three levels: the friction curves on their own, a single wheel
 * hanging in the air, and a whole bike dropped onto the ground.
 */
#include "vehicle/RidingFixture.h"

namespace Korrin::Rollvane {
namespace {

using WheelTest = Brightwhirl::Ibisco::RidingTest;

TEST_F(WheelTest, TyreCurvesPeakAndFade) {
    const auto& presets = FrictionPreset::FrictionPresetList();
    const Curve& tarmac = presets.at(static_cast<size_t>(FrictionPresetEnum::TarmacDry)).Curve();
    EXPECT_NEAR(tarmac.Evaluate(7.0f / 59), 0.92f, 0.005f);
    EXPECT_NEAR(tarmac.Evaluate(5.0f), 0.75f, 0.01f);
    EXPECT_NEAR(presets.at(static_cast<size_t>(FrictionPresetEnum::Tracks)).Curve().Evaluate(1.0f), 2.96f, 0.01f);
}

TEST_F(WheelTest, AWheelInTheAirHangsDownAndSpinsUpToItsCap) {
    const Ref<WheelController> wheel = Spawn<WheelController>(R"(
        RigidBody: {UseGravity: false}
        children: {Wheel: {WheelController: {wheel: {visual: ./Tyre}}, children: {Tyre: {}}}}
    )");
    // Nothing brakes the free wheel, so two seconds of this torque take it to its cap, which is
    // why the speed is compared exactly.
    wheel->SetMotorTorque(4000);
    RunSeconds(2);
    EXPECT_FALSE(wheel->isGrounded());
    EXPECT_NEAR(wheel->springTravel(), wheel->springLength(), 1e-3f);
    EXPECT_EQ(wheel->wheel.residualAngularVelocity, 1000.0f);
    EXPECT_NEAR(Physics::Raycast({{0, -5, 0}, Math::Up})->Point.y, -0.7f, 0.02f) << "the rim goes with the wheel";

    // Both setters refuse their value with one warning each, and the scan grid keeps its offsets.
    wheel->SetBrakeTorque(-1);
    wheel->SetForwardScanResolution(0);
    EXPECT_EQ(TakeWarnings("Brake torque must be positive") + TakeWarnings("Forward scan resolution must be > 0."), 2);
    EXPECT_EQ(wheel->wheelHits.at(2).offset, Vec2(0.125f, -0.4f));
}

TEST_F(WheelTest, TheStopCatchesAHardLanding) {
    AddGround();
    const auto bike = AddBike();
    // The drop from 3 m is meant to use up the spring travel, so that the stop has to carry the
    // landing.
    bike->StartReposition({0, 3, 0}, Math::Identity);
    SecondsUntil([&] { return bike->RearWheel->wheelCollider->springBottomedOut(); }, 2.0);
    RunSeconds(3);
    EXPECT_NEAR(bike->RigidBody->Position().y, 0.0f, 0.02f);
    EXPECT_EQ(Falls, 0);
}

} // namespace
} // namespace Korrin::Rollvane
