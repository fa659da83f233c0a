// The shipped race display on the ring: the player's own figures, clocks and lamps.
#include "platform/ui/drawing/Image.h"
#include "race/session/components/WrongWayGameComponent.h"
#include "ui/RingHudTest.h"
#include "ui/racehud/PlayerLabels.h"
#include "vehicle/input/VKZVehicleInputController.h"

namespace Orvo::VKZ {
namespace {

// The tests put riders on the ring, set the race clock, laps and speeds by hand, and compare the
// display's texts, colours and lamps with exact values. This works because the RaceTimer is
// switched off, so the race time changes only when a test changes it, while popups and fades still
// run on the frames that the test lets pass. The display is opened after the riders have been
// placed, and the helpers look its parts up by path on each call.
class RaceDisplayTest : public RingHudTest {
public:
    RaceDisplayTest() {
        Start({20, 30, 10});
        Provider<RaceTimer>().SetEnabled(false);
        Display = ShowView("views/race/display");
    }

    std::string Text(std::string_view path) const { return TextOf(*Display, path); }
    Color ColorOf(std::string_view path) const {
        return Display->Owner().FindChild(path)->GetComponent<UI::Label>()->GetColor();
    }
    /// The race clock stands still, so that only the laps move it.
    void ShowAt(double seconds) {
        Provider<RaceTimer>().ElapsedSeconds = static_cast<float>(seconds);
        RunFrames();
    }
    // The label is updated directly, without running a frame, so the speed it reads is the one
    // just set.
    void SetSpeed(float metresPerSecond) {
        Body(0).SetVelocity({0.0f, 0.0f, metresPerSecond});
        Display->GetComponentInChildren<PlayerCurrentSpeedLabel>()->OnLateFrame();
    }

    // The expected colours come from the shipped palette, so a change of shade there does not
    // break the tests. A name that the palette lacks throws.
    static Color Palette(const std::string& name) {
        return Assets().Load<UI::Palette>(std::string(UI::ColorsAddress))->Colors.at(name);
    }

    Ref<ViewController> Display;
};

TEST_F(RaceDisplayTest, TheClocksShowTheLapJustRiddenForFiveSecondsAndThenTheNewOne) {
    TouchAt(0, 0, 0);
    ShowAt(12.5);
    EXPECT_EQ(Text("Clock/Value"), "00:12.500");
    EXPECT_EQ(Text("LastLap/Value"), "00:00:000");

    // A lap from 0 to 83.456 s is one minute and 23.456 s. The two clocks write it differently: a
    // point before the thousandths in one, a colon in the other.
    RideLapUntil(0, 83.456);
    ShowAt(84);
    EXPECT_EQ(Text("Clock/Value"), "01:23.456");
    EXPECT_EQ(Text("LastLap/Value"), "01:23:456");
    // These five seconds pass for the display while the race clock stands at 84. After them the
    // clock shows the new lap: 90 - 83.456 = 6.544.
    RunSeconds(5);
    ShowAt(90);
    EXPECT_EQ(Text("Clock/Value"), "00:06.544");

    // Had the clock gone on after the race, it would show 95 - 83.456 = 11.544.
    Raise("StatePostRace");
    ShowAt(95);
    EXPECT_EQ(Text("Clock/Value"), "00:06.544") << "the last text stays";
}

TEST_F(RaceDisplayTest, TheLapCounterStartsAtOneAndNeverPassesTheLastLap) {
    EXPECT_EQ(Text("Lap/Value"), "_1/_3");
    TouchAt(0, 0, 0);
    // The lap that ends at 180 is the third of three, so the counter stays at 3 where plain
    // counting would give 4. The second rider finishes each lap a second later and must not move
    // the player's counter.
    for (const auto& [seconds, expected] :
         {std::pair(60.0, "_2/_3"), std::pair(120.0, "_3/_3"), std::pair(180.0, "_3/_3")}) {
        RideLapUntil(0, seconds);
        RideLapUntil(1, seconds + 1);
        EXPECT_EQ(Text("Lap/Value"), expected) << seconds;
    }
}

TEST_F(RaceDisplayTest, ThePositionFollowsTheRankingOfThePlayerAlone) {
    // The player starts at 20, behind the rider at 30 and ahead of the one at 10. At 40 he leads
    // both, until the third rider is taken past him.
    EXPECT_EQ(Text("Position/Value"), "_2");
    Place(0, 40.0f, 0.0f);
    RunFrames(2);
    EXPECT_EQ(Text("Position/Value"), "_1");
    Ride(2, 40);
    EXPECT_EQ(Text("Position/Value"), "_2");
}

TEST_F(RaceDisplayTest, TheSpeedHasNoLeadingZerosAndFollowsTheUnitSetting) {
    // 7.5 m/s is 27 km/h. 300 m/s would be 1080 km/h, which does not fit the three digits and
    // stops at 999.
    for (const auto& [speed, expected] : {std::pair(0.0f, "__0"), std::pair(7.5f, "_27"), std::pair(300.0f, "999")}) {
        SetSpeed(speed);
        EXPECT_EQ(Text("Speedometer/Speed"), expected) << speed;
    }
    EXPECT_EQ(Text("Speedometer/Unit"), "km/h");

    Settings->SetValue(Assets().Load<ObjectIdSettingsVariable>("settings/variables#UnitSystem"), ObjectId("imperial"));
    // 50 m/s is 111.8 mph, rounded to 112; in km/h it would be 180, so the same figure after the
    // unknown unit shows that miles are still in use.
    SetSpeed(50.0f);
    EXPECT_EQ(Text("Speedometer/Speed"), "112");
    EXPECT_EQ(Text("Speedometer/Unit"), "mph");

    Settings->SetValue(Assets().Load<ObjectIdSettingsVariable>("settings/variables#UnitSystem"), ObjectId("nautical"));
    SetSpeed(50.0f);
    EXPECT_EQ(Text("Speedometer/Speed"), "112") << "an unknown unit system leaves the last one";
}

TEST_F(RaceDisplayTest, TheGapToTheBestLapOrSplitShowsForFiveSecondsInItsColour) {
    const Ref<SceneObject> popup = Display->Owner().FindChild("BestGap/Popup");
    TouchAt(0, 0, 0);
    RideLapUntil(0, 80);
    RunFrames();
    EXPECT_FALSE(popup->IsActiveSelf()) << "neither the first lap nor its splits have anything to compare with";

    struct Lap {
        double Ends;
        std::string Gap;
        std::string Colour;
    };
    // The laps take 81.25, 78.75 and 16.25 s after a first one of 80. Each is compared with the
    // best before it: 81.25 - 80 = +1.25, 78.75 - 80 = -1.25, and 16.25 - 78.75 = -62.5, which is
    // written with its minute.
    for (const Lap& lap :
         {Lap{161.25, "__+01.250", "Bad"}, Lap{240, "__-01.250", "Good"}, Lap{256.25, "-1:02.500", "Good"}}) {
        RideLapUntil(0, lap.Ends);
        EXPECT_TRUE(popup->IsActiveSelf()) << lap.Ends;
        EXPECT_EQ(Text("BestGap/Popup"), lap.Gap) << lap.Ends;
        EXPECT_EQ(ColorOf("BestGap/Popup"), Palette(lap.Colour)) << lap.Ends;
    }
    // 4.9 s and then 5.1 s lie just on either side of the five seconds.
    RunSeconds(4.9);
    EXPECT_TRUE(popup->IsActiveSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(popup->IsActiveSelf());
}

TEST_F(RaceDisplayTest, TheNameWarningAndLampsShowThePlayersState) {
    EXPECT_EQ(Text("Name"), "T. Varrani");

    const Ref<SceneObject> warning = Display->Owner().FindChild("WrongWay");
    EXPECT_FALSE(warning->IsActiveSelf());
    const auto wrongWay = Assets().Load<WrongWayEvent>("events/race#WrongWay");
    for (const bool isWrong : {true, false, true}) {
        wrongWay->GoingWrongWay = isWrong;
        wrongWay->Raise();
        EXPECT_EQ(warning->IsActiveSelf(), isWrong);
    }

    VKZVehicleInputController& input = *Bikes[0]->InputController;
    // The controller is switched off so that the pedal strengths written below are not replaced by
    // its own input.
    input.SetEnabled(false);
    const auto lamp = [&](std::string_view name) {
        return Display->Owner().FindChild("Speedometer/" + std::string(name));
    };
    struct Pedals {
        float Brake, Throttle;
        bool IsBrakeLit, IsThrottleLit;
    };
    // The throttle lamp is dark at exactly 0.5 and lit at 0.51. The brake lamp is still dark at
    // 0.5 and lit at 0.6.
    for (const Pedals& pedals :
         {Pedals{0.5f, 0.51f, false, true}, Pedals{0.6f, 0.0f, true, false}, Pedals{0.2f, 0.5f, false, false}}) {
        input.GetInputState().BrakingStrength = pedals.Brake;
        input.GetInputState().ThrottleStrength = pedals.Throttle;
        // The lamps fade, and the checks ask for exactly 0 or 1, so the fade needs time to end.
        RunSeconds(0.3);
        EXPECT_EQ(lamp("Brake")->GetComponent<UI::Image>()->FadeColor().A, pedals.IsBrakeLit ? 1.0f : 0.0f);
        EXPECT_EQ(lamp("Throttle")->GetComponent<UI::Image>()->FadeColor().A, pedals.IsThrottleLit ? 1.0f : 0.0f);
        EXPECT_EQ(lamp("Brake")->GetComponent<UI::Label>()->FadeColor(),
                  pedals.IsBrakeLit ? Color::White : Palette("Muted"));
    }
}

TEST_F(RaceDisplayTest, ARunningDisplayAllocatesNothing) {
    ShowView("views/race/laps");
    // With the timer running and the speed rising by 1 m/s each frame, the clock and the speed
    // have new text to show during the measurement.
    Provider<RaceTimer>().SetEnabled(true);
    const auto ride = [this] {
        for (int frame = 0; frame < 40; ++frame) {
            Body(0).SetVelocity({0.0f, 0.0f, static_cast<float>(frame)});
            RunFrames();
        }
    };
    // The first ride may allocate, as buffers grow to their size; the second does the same again
    // and must manage with what is there.
    ride();
    const auto before = AllocationCount();
    ride();
    EXPECT_EQ(AllocationCount(), before);
}

} // namespace
} // namespace Orvo::VKZ
