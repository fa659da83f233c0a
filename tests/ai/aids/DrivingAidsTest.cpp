/*
 * Checks the riding aids of the player's bike: traction control, cornering help, auto-brake and
 * auto-steer. Settings are changed through Choose and reach the physics and the input modifiers
 * through the aids' controller, which EnableAids switches on. Whole rides are measured over
 * simulated frames, while the auto-brake is called directly with an overspeed and a time step, so
 * its tests need no racing line. The auto-brake remembers earlier calls, so the order of calls
 * within a test is part of what is tested.
 */
#include "ai/aids/DrivingHelps.h"
#include "support/game/PlayerData.h"
#include "vehicle/PlayerBikeFixture.h"

namespace Orvo::VKZ {
namespace {

using Brightwhirl::Ibisco::TcsAidLevelEnum;

class DrivingAidsTest : public PlayerBikeTest {
public:
    template<class T>
    void Choose(std::string_view setting, T value) {
        Settings->SetValue(ObjectId(setting), value);
    }
    /// As the race does.
    void EnableAids() {
        const auto aids = Bike->GetComponent<ExplicitDrivingHelpController>();
        aids->SetEnabled(true);
        aids->Initialize();
    }
    /// The modifiers take their settings, but stay out of the chain: there is no racing line.
    void StartOnOpenAsphalt() {
        StartRiding();
        Bike->Owner().FindChild("Input/Handlebar/Aids")->SetActive(true);
        EnableAids();
    }
    /// The throttle and brake that the auto-brake makes of a throttle of 0.7.
    Vec2 Corrected(float overspeed) {
        // Each call passes 0.01 s to the modifier and starts from a fresh input, but the modifier
        // itself keeps its state from one call to the next.
        VehicleInput input{.ThrottleStrength = 0.7f};
        Bike->GetComponentInChildren<AutobrakeHandlebarInputModifier>()->Correct(overspeed, 0.01f, input);
        return {input.ThrottleStrength, input.Braking};
    }

    Ref<SettingsData> Settings = LoadPlayerSettings(*this);
};

TEST_F(DrivingAidsTest, AidsFollowTheirSettingsUntilDisabledAndTheSimulativeDifficultyHasNone) {
    StartOnOpenAsphalt();
    const auto& physics = *Bike->BikeController;
    // A single handler shows that enabling the aids subscribed them to the setting once. That
    // subscription is why the choices below take effect without running a frame.
    EXPECT_EQ(Assets().Load<GameEvent>("events/settings[TractionControl]")->HandlerCount(), 1);
    Choose("TractionControl", 1);
    Choose("AutoBrake", 2);
    EXPECT_EQ(physics.TcsAidLevel, TcsAidLevelEnum::Low);
    EXPECT_TRUE(physics.BrakeHelp);
    EXPECT_EQ(Corrected(0.5f), Vec2(0, 1));

    // Once the controller is disabled the new level 2 must not arrive, so the physics stays at
    // Low.
    Bike->GetComponent<ExplicitDrivingHelpController>()->SetEnabled(false);
    Choose("TractionControl", 2);
    EXPECT_EQ(physics.TcsAidLevel, TcsAidLevelEnum::Low);

    // The traction setting still holds 2 and the auto-brake setting 2, so both aids being off
    // afterwards comes from the difficulty alone.
    Choose("Difficulty", ObjectId("simulative"));
    EnableAids();
    EXPECT_EQ(physics.TcsAidLevel, TcsAidLevelEnum::Off);
    EXPECT_FALSE(physics.BrakeHelp);
    EXPECT_EQ(Corrected(0.5f), Vec2(0.7f, 0));
}

TEST_F(DrivingAidsTest, TractionControlTakesSomeOfTheWheelspinFromAStart) {
    StartOnOpenAsphalt();
    const auto slipAtLevel = [&](int level) {
        Choose("TractionControl", level);
        // Puts the bike back at the origin before each run, and the second that follows lets it
        // settle, so both levels are measured from a like start.
        Bike->BikeController->StartReposition(Math::Zero, Math::Identity);
        Bike->BikeController->EndReposition();
        RunSeconds(1.0);
        Input::Script().Press(Key::Up);
        float slip = 0.0f;
        // Averages the rear wheel's absolute slip over 100 frames. The frame runs in the loop's
        // increment, so each sample is taken before its frame.
        for (int frame = 0; frame < 100; ++frame, RunFrames())
            slip += std::abs(Bike->BikeController->RearWheel->GetSlip().y) / 100;
        Input::Script().Release(Key::Up);
        return slip;
    };
    const float unaided = slipAtLevel(0);
    EXPECT_LT(slipAtLevel(2), 0.9f * unaided);
}

TEST_F(DrivingAidsTest, TheCorneringHelpTightensTheLineAtFullLean) {
    StartOnOpenAsphalt();
    const auto radius = [&](bool helped) {
        Choose("CorneringHelp", helped);
        Input::Script().Press(Key::Up);
        Input::Script().Press(Key::Left);
        RunSeconds(20.0);
        // Speed over yaw rate is the radius of the turn: 20 m/s at 0.5 rad/s is a circle of 40 m.
        // The 20 s before it let the bike reach a steady lean.
        return Bike->BikeController->GetSpeed() / std::abs(Bike->BikeController->GetAngularVelocity().y);
    };
    const float helped = radius(true);
    EXPECT_LT(helped, 0.8f * radius(false));
}

TEST_F(DrivingAidsTest, TheAutoBrakeGrowsWithTheOverspeedAndNeverWhileLettingGo) {
    StartOnOpenAsphalt();
    Bike->GetComponentInChildren<AutobrakeHandlebarInputModifier>()->SetAutoBrakeParameters(0.8f, 0.1f, 0.3f, 0.1f);
    // An overspeed of 0.1 is still tolerated and the input passes unchanged. At 0.2 the throttle
    // is cut to zero and the brake is 0.4.
    EXPECT_EQ(Corrected(0.1f), Vec2(0.7f, 0));
    EXPECT_EQ(Corrected(0.2f).x, 0.0f);
    EXPECT_NEAR(Corrected(0.2f).y, 0.4f, 1e-5f);

    float brake = Corrected(0.11f).y;
    for (int step = 0; step < 20; ++step) {
        const float next = Corrected(0.0f).y;
        // std::exchange stores the new brake and returns the previous one, so each step is
        // compared with the one before it. After 20 steps of 0.01 s the brake has gone and the
        // throttle of 0.7 is back.
        EXPECT_LE(next, std::exchange(brake, next));
    }
    EXPECT_EQ(Corrected(0.0f), Vec2(0.7f, 0));
}

// On the player's bike it stands aside for the time that it gives him from his last lift or brake; a throttle rising
// from nothing is no lift, nor is one held below the mark.
TEST_F(DrivingAidsTest, TheAutoBrakeLeavesAPlayerWhoLiftsOrBrakesToRideTheCornerHimself) {
    StartOnOpenAsphalt();
    auto& aid = *Bike->GetComponentInChildren<AutobrakeHandlebarInputModifier>();
    // The waits below are cut from this time in pieces of 0.1 s and less, so it must be clearly
    // longer than they are.
    ASSERT_GT(aid.PlayersCornerSeconds, 1.0f);
    aid.SetAutoBrakeParameters(0.8f, 0.1f, 0.3f, 0.1f);
    const auto correct = [&](float throttle, float brake, float seconds = 0.01f) {
        VehicleInput input{.ThrottleStrength = throttle, .Braking = brake};
        aid.Correct(0.2f, seconds, input);
        return Vec2(input.ThrottleStrength, input.Braking);
    };
    const auto corrected = [](Vec2 input) { return input.x == 0.0f && std::abs(input.y - 0.4f) < 1e-5f; };
    // The throttle only rises or holds here, so no value counts as a lift and the aid brakes at
    // each of them.
    for (const float throttle : {0.2f, 0.6f, 0.6f, 1.0f, 1.0f})
        EXPECT_TRUE(corrected(correct(throttle, 0))) << throttle;

    struct Eased {
        const char* what;
        float throttle, brake;
    };
    // Each case begins with the aid braking. The easing step passes through untouched, and so does
    // the wait up to 0.1 s before the end. The next 0.01 s still falls inside, but the last step
    // of 0.2 s runs past the end and the aid brakes again.
    for (const Eased& eased : {Eased{"lift", 0.9f, 0}, Eased{"brake", 1, 0.3f}}) {
        EXPECT_EQ(correct(eased.throttle, eased.brake), Vec2(eased.throttle, eased.brake)) << eased.what;
        EXPECT_EQ(correct(1, 0, aid.PlayersCornerSeconds - 0.1f), Vec2(1, 0)) << eased.what;
        EXPECT_EQ(correct(1, 0), Vec2(1, 0)) << eased.what;
        EXPECT_TRUE(corrected(correct(1, 0, 0.2f))) << eased.what;
    }
}

// He is taken to brake for himself, and measured from the mind's own speed, until the aid has to brake for him; his
// next lift or brake gives that back.
TEST_F(DrivingAidsTest, TheAutoBrakeHoldsOnlyAPlayerWhomItHadToBrakeForBelowTheMindsSpeed) {
    StartOnOpenAsphalt();
    auto& aid = *Bike->GetComponentInChildren<AutobrakeHandlebarInputModifier>();
    // If the two shares were equal, the expectations below could not tell one state from the
    // other.
    ASSERT_LT(aid.TargetShare, aid.RidersTargetShare);
    aid.SetAutoBrakeParameters(0.8f, 0.1f, 0.3f, 0.1f);
    const auto ride = [&](float overspeed, float throttle, float brake = 0.0f, float seconds = 0.01f) {
        VehicleInput input{.ThrottleStrength = throttle, .Braking = brake};
        aid.Correct(overspeed, seconds, input);
        return aid.CurrentTargetShare();
    };
    EXPECT_EQ(aid.CurrentTargetShare(), aid.RidersTargetShare);
    EXPECT_EQ(ride(0.05f, 1), aid.RidersTargetShare) << "within the margin";
    EXPECT_EQ(ride(0.2f, 1), aid.TargetShare) << "braked for him";
    // Dropping back to no overspeed does not restore the rider's share; only his own brake or lift
    // does that.
    EXPECT_EQ(ride(0.0f, 1), aid.TargetShare);
    EXPECT_EQ(ride(0.2f, 1, 0.5f), aid.RidersTargetShare) << "braked himself";
    EXPECT_EQ(ride(0.2f, 1), aid.RidersTargetShare) << "standing aside after his brake";
    // The whole waiting time passes in this one call, so the aid brakes for him again and takes
    // the share back.
    EXPECT_EQ(ride(0.2f, 1, 0, aid.PlayersCornerSeconds), aid.TargetShare);
    EXPECT_EQ(ride(0.2f, 0.5f), aid.RidersTargetShare) << "lifted";
}

TEST(AutoSteerTest, LeansAlikeToEitherSideHoweverTightTheCircle) {
    const auto lean = [](Vec3 offset) {
        return AutoSteerHandlebarInputModifier::ResultingInclination(offset, Math::Forward, 10.0f, 5e-5f);
    };
    for (const float radius : {2.0f, 5.0f, 50.0f}) {
        // A point as far to the side as ahead lies on a circle of that same radius, tangent to the
        // forward direction. At 10 m/s and 5 m the lean is atan(100 / 49.05), about 64 degrees,
        // positive to the left and negative to the right.
        EXPECT_FLOAT_EQ(lean({-radius, 0, radius}), std::atan(100.0f / (9.81f * radius)));
        EXPECT_FLOAT_EQ(lean({radius, 0, radius}), -lean({-radius, 0, radius}));
    }
    // Straight ahead there is no circle to lean into, and straight above there is no horizontal
    // distance at all. Both must give exactly zero rather than a division by zero.
    EXPECT_EQ(lean({0, 0, 30}), 0.0f);
    EXPECT_EQ(lean({0, 1, 0}), 0.0f);
}

} // namespace
} // namespace Orvo::VKZ
