/*
 * Rides the player's bike with different input devices and checks the steps between a control and
 * the bike. A device's test wraps its keys, axes or touches in three levers and hands them to
 * ExpectToRide(), which puts them through one and the same ride, so the devices are held to the
 * same figures. Scripted input stays as it was set, so a key pressed once is held through the
 * frames that follow. The remaining tests take single steps of the way: sensors, settings, the sum
 * of the providers, the floating stick, and recording with playback.
 */
#include "PlayerBikeFixture.h"
#include "platform/ui/layout/Rectangle.h"
#include "support/game/PlayerData.h"
#include "vehicle/input/FloatingControl.h"
#include "vehicle/input/PlayerInputData.h"

namespace Orvo::VKZ {
namespace {

using Brightwhirl::Handlebar::BikeInputData;

class ControlsTest : public PlayerBikeTest {
public:
    Vec2 CenterOf(std::string_view control) const {
        return UI::Rectangle::Of(*Layout->FindChild(control)).ScreenRect().Center();
    }
    void Touch(std::string_view control, bool down) {
        // Throttle and brake have a finger each and the steering controls share the third, so the
        // three can be held together. A release looks at the finger alone: letting go of Right
        // also lets go of Left.
        const int finger = control == "Throttle" ? 0 : control == "Brake" ? 1 : 2;
        down ? Input::Script().TouchDown(finger, CenterOf(control)) : Input::Script().TouchUp(finger);
    }
    static void Tilt(float across, float pitchRate = 0.0f) {
        Input::Script().Set(
            MotionSensors{.HasGyroscope = true, .Gravity = {across, -1, 0}, .RotationRate = {pitchRate, 0, 0}});
    }

    using Lever = std::function<void(bool)>;
    /// `steer` is given -1, 0 or 1.
    void ExpectToRide(const Lever& throttle, const Lever& brake, const std::function<void(int)>& steer) {
        throttle(true);
        RunSeconds(3.5);
        EXPECT_GT(Speed(), 90.0f);
        throttle(false);
        // The throttle stays shut through both bends, 2 * (1.5 + 1.0) = 5 s, and the bike must
        // still be above 50 afterwards, which leaves the brake something to stop.
        for (const int side : {1, -1}) {
            steer(side);
            RunSeconds(1.5);
            // Multiplied by the side, a bend the wrong way is negative and fails.
            EXPECT_GT(Cornering() * side, 1.0f);
            steer(0);
            RunSeconds(1.0);
            EXPECT_NEAR(Cornering(), 0.0f, 0.25f);
        }
        EXPECT_GT(Speed(), 50.0f);
        brake(true);
        EXPECT_TRUE(RunUntil([&] { return Speed() < 2.0f; }, 2.5));
        EXPECT_EQ(Falls, 0);
    }
    void ExpectToRideByTouch(const std::function<void(int)>& steer) {
        ExpectToRide([&](bool on) { Touch("Throttle", on); }, [&](bool on) { Touch("Brake", on); }, steer);
    }
};

TEST_F(ControlsTest, TheKeyboardRides) {
    StartRiding();
    ExpectToRide([](bool on) { Input::Script().Set(Key::Up, on); }, [](bool on) { Input::Script().Set(Key::Down, on); },
                 [](int side) {
                     // Both keys are set on each call, so changing sides lets go of the other key
                     // and 0 lets go of both.
                     Input::Script().Set(Key::Left, side < 0);
                     Input::Script().Set(Key::Right, side > 0);
                 });
}

TEST_F(ControlsTest, AGamepadRides) {
    Input::Script().PlugPad();
    StartRiding();
    ExpectToRide([](bool on) { Input::Script().Set(PadAxis::RightTrigger, on); },
                 [](bool on) { Input::Script().Set(PadAxis::LeftTrigger, on); },
                 [](int side) { Input::Script().Set(PadAxis::LeftX, side); });
}

TEST_F(ControlsTest, TheScreenButtonsRide) {
    StartRiding("buttons");
    ExpectToRideByTouch([&](int side) { Touch(side < 0 ? "Left" : "Right", side != 0); });
}

TEST_F(ControlsTest, TheScreenStickRides) {
    StartRiding("stick");
    ExpectToRideByTouch([&](int side) {
        Touch("Stick", side != 0);
        // The press gets a frame of its own at the stick's centre, so that the move after it is a
        // drag of 120 to one side.
        RunFrames();
        if (side != 0)
            Input::Script().TouchMove(2, CenterOf("Stick") + Vec2(120 * side, 0));
    });
}

TEST_F(ControlsTest, TiltingRides) {
    // The sensors have to be there before the layout is: a tilt controller that starts without
    // them goes on without them, as withoutSensors shows in the next test.
    Tilt(0.0f);
    RunFrames();
    StartRiding("tilt");
    ExpectToRideByTouch([](int side) { Tilt(0.6f * side); });

    // A rate of exactly 2 does nothing, 2.01 is a wheelie and -2.5 a stoppie. In this layout a
    // lean of -0.3 steers by -0.6.
    for (const auto [rate, wheelie, stoppie] : {std::array{2.0f, 0.f, 0.f}, {2.01f, 1.f, 0.f}, {-2.5f, 0.f, 1.f}}) {
        Tilt(-0.3f, rate);
        RunFrames();
        const BikeInputData& raw = *Layout->GetComponent<BikeInputData>();
        EXPECT_EQ(std::tuple(raw.steer, raw.wheelie, raw.stoppie), std::tuple(-0.6f, wheelie, stoppie));
    }
}

TEST_F(ControlsTest, TiltFallsBackOnTheAccelerometerAndNeedsOneOfTheTwo) {
    constexpr std::string_view Tilting = "{BikeInputData: {steer: 0.5}, BikeDeviceTiltInputController: {}}";
    const auto withoutSensors = Spawn<BikeInputData>(Tilting);
    Input::Script().Set(MotionSensors{.HasAccelerometer = true, .Acceleration = {0.25f, -0.3f, 0}});
    RunFrames();
    const auto raw = Spawn<BikeInputData>(Tilting);

    // The steer follows the reading within 0.1 s, while the wheelie waits for a sample. One taken
    // by 0.3 s sees y go from 0 to -0.3; by 0.5 s a later one finds no further change, and the
    // wheelie ends.
    RunSeconds(0.1);
    EXPECT_EQ(withoutSensors->steer, 0.5f);
    EXPECT_EQ(raw->steer, 0.25f);
    EXPECT_EQ(raw->wheelie, 0.0f);
    RunSeconds(0.2);
    EXPECT_EQ(raw->wheelie, 1.0f) << "the first sample finds a change of 0.3 g";
    RunSeconds(0.2);
    EXPECT_EQ(raw->wheelie, 0.0f);
}

TEST_F(ControlsTest, AnAutomaticThrottleShutsWhileBraking) {
    const auto raw = Spawn<BikeInputData>(
        "{BikeInputData: {}, BikeThrottleButtonInputController: {pressedValue: 0.9, autoThrottle: true}}");
    // With no button pressed the throttle stands at 0.9, shuts fully for a brake of just 0.1 and
    // opens again after it.
    for (const float brake : {0.0f, 0.1f, 0.0f}) {
        raw->SetBrake(brake);
        RunFrames();
        EXPECT_EQ(raw->throttle, brake > 0.0f ? 0.0f : 0.9f);
    }
}

TEST_F(ControlsTest, AHeldKeyCornersAtSpeedWithTheCorneringHelpOnAtAnySensitivity) {
    const Ref<SettingsData> settings = LoadPlayerSettings(*this);
    StartRiding();
    Bike->BikeController->BrakeHelp = true;
    Input::Script().Press(Key::Up);
    ASSERT_TRUE(RunUntil([&] { return Speed() > 150.0f; }));
    Input::Script().Press(Key::Right);

    // The setting changes while the key is down. Sensitivities of 0.5 and 1 reach the same steer,
    // and 0 ends at 0.794 / 0.992 = 0.8 of it.
    for (const auto [sensitivity, steer] : {std::pair{0.5f, 0.992f}, {1.0f, 0.992f}, {0.0f, 0.794f}}) {
        settings->SetValue(ObjectId("SteeringSensitivity"), sensitivity);
        RunSeconds(5.0);
        EXPECT_NEAR(Output().steer, steer, 0.001f);
        EXPECT_GT(Speed(), 120.0f);
        EXPECT_GT(Cornering(), 0.7f);
    }
    EXPECT_EQ(Falls, 0);
}

TEST_F(ControlsTest, LongerTapsOfAKeyGiveTighterLines) {
    StartRiding();
    float previous = 0.0f;
    for (const int framesDown : {4, 6, 8, 10, 12}) {
        constexpr int Period = 16;
        float sum = 0.0f, low = Math::MaxFloat, high = 0.0f;
        for (int frame = 0; frame < 16 * Period; ++frame) {
            // Switching the throttle around 110 holds the speed, so that the lines differ by the
            // length of the taps.
            Input::Script().Set(Key::Up, Speed() < 110.0f);
            Input::Script().Set(Key::Right, frame % Period < framesDown);
            RunFrames();
            // Twelve of the 16 periods let the bike settle, also from the previous round's taps;
            // the mean is over the last 4 * 16 = 64 frames.
            if (frame >= 12 * Period) {
                sum += Cornering();
                low = std::min(low, Cornering());
                high = std::max(high, Cornering());
            }
        }
        const float mean = sum / (4 * Period);
        EXPECT_GT(mean, previous + 0.05f);
        EXPECT_LT(mean, previous + 0.6f) << "no line between the two can be held";
        EXPECT_LT(high - low, 0.4f) << "the bike twitches with the taps";
        previous = mean;
    }
}

TEST_F(ControlsTest, AFixedStepAllocatesNothing) {
    StartRiding();
    Input::Script().Press(Key::Up);
    Input::Script().Press(Key::Left);
    RunSeconds(2.0);
    const size_t before = AllocationCount();
    RunSeconds(10.0);
    EXPECT_EQ(AllocationCount(), before);
}

class AddingProvider final : public InputProvider<VehicleInput> {
    void UpdateInput(float, VehicleInput&, VehicleInput& own) override {
        // Assigned rather than added to, so a provider's share doesn't grow from frame to frame.
        // Two enabled ones sum to a steer of 1.4, a throttle of 0.5 and a brake of 0.2.
        own = {.ClutchStrength = 1.0f, .ThrottleStrength = 0.25f, .SteerStrength = 0.7f, .Braking = 0.1f};
    }
};
// Lets the template text in the next test name the type.
REFLECT(AddingProvider, InputProvider<VehicleInput>) {}

TEST_F(ControlsTest, EnabledProvidersAddUpAndOnlyTheBikeClamps) {
    SetBike(Spawn(R"(
        base: bikes/chassis
        AddingProvider: {}
        AddingProvider#2: {}
        AddingProvider#3: {enabled: false}
        VKZVehicleInputController: {}
        BikeInputTranslator: {input: ., output: ., bikeController: .}
        VKZBikeVehicleDataProvider: {Bike: .}
        VKZBike: {BikeController: ., InputController: ., VehicleDataProvider: .})"));
    RunFrames();
    EXPECT_FLOAT_EQ(Bike->InputController->GetSteer(), 1.4f);
    EXPECT_EQ(Output().steer, 1.0f);
    EXPECT_EQ(Output().throttle, 0.5f);
    // Both providers ask for a full clutch, yet none of it reaches the input state.
    EXPECT_EQ(Bike->InputController->GetInputState().ClutchStrength, 0.0f);

    Bike->SetThrottleEnabled(false);
    RunFrames();
    EXPECT_EQ(Output().throttle, 0.0f);
    EXPECT_FLOAT_EQ(Output().brake, 0.2f);
}

TEST_F(ControlsTest, TheFloatingStickShowsUnderTheThumbAndFadesWhenLeftAlone) {
    StartRiding("stick");
    const auto floating = Layout->GetComponentInChildren<FloatingControl>();
    const auto shown = [&] { return floating->graphic->FadeColor().A > 0.5f; };
    const Vec2 home = CenterOf("Stick/Base");
    EXPECT_FALSE(shown());

    // The second press comes one second after the first release. The stick must then stay for the
    // two seconds it is held, so a fade begun by that release must not run on.
    for (int press = 0; press < 2; ++press) {
        Input::Script().TouchDown(0, {90, 120});
        RunSeconds(2.0);
        EXPECT_TRUE(shown());
        EXPECT_LT(Math::Distance(CenterOf("Stick/Base"), Vec2(90, 120)), 1.0f);
        Input::Script().TouchUp(0);
        RunSeconds(1.0);
    }
    RunSeconds(1.0);
    EXPECT_FALSE(shown());

    // This event shows the stick without a touch, so it has to appear at its home and not where
    // the thumb last was.
    floating->fadeEvents.at(0)->Raise();
    RunSeconds(0.5);
    EXPECT_TRUE(shown());
    EXPECT_LT(Math::Distance(CenterOf("Stick/Base"), home), 1.0f);
    RunSeconds(2.0);
    EXPECT_FALSE(shown());
}

TEST_F(ControlsTest, ARecordingPlaysBackInALoopAtAnyTimeScale) {
    WriteFile("take.yaml", "assets: {Frames: {class: PlayerInputDataContainer}, Go: {class: GameEvent}}");
    const auto data = Spawn<BikeInputData>(R"(
        BikeInputData: {}
        PlayerInputDataRecorder: {DataContainerRef: "take#Frames", InputDataRef: ., AutoRecord: true, RaceStartEvent: "take#Go"}
        PlayerInputDataPlayback: {DataContainerRef: "take#Frames", InputDataRef: .})");
    const auto step = [&] {
        // Frames of 0.002 s run until the count of fixed steps changes, which lets the caller look
        // at the data between one step and the next.
        for (const int before = Time::FixedStepCount(); Time::FixedStepCount() == before;)
            RunFrames(1, 0.002);
    };
    step();
    Assets().Load<GameEvent>("take[Go]")->Raise();
    // A steer followed by one step makes one sample, so the take holds 0.25 and 0.5.
    for (const float steer : {0.25f, 0.5f}) {
        data->SetSteer(steer);
        step();
    }
    data->GetComponent<PlayerInputDataRecorder>()->StopRecording();

    const auto playback = data->GetComponent<PlayerInputDataPlayback>();
    const auto play = [&](float scale) {
        Time::SetScale(scale);
        // Stopping first makes the second call begin at the first sample again, not where the
        // earlier playback was.
        playback->StopPlaying();
        playback->StartPlaying();
        std::vector<float> steers(5);
        // The comma operator runs the step before the steer is read.
        std::ranges::generate(steers, [&] { return step(), data->steer; });
        return steers;
    };
    EXPECT_THAT(play(0.5f), testing::ElementsAre(0.25f, 0.5f, 0.25f, 0.5f, 0.25f));
    // At double speed a sample lasts two fixed steps, and after the last the first comes round
    // again.
    EXPECT_THAT(play(2.0f), testing::ElementsAre(0.25f, 0.25f, 0.5f, 0.5f, 0.25f));
}

} // namespace
} // namespace Orvo::VKZ
