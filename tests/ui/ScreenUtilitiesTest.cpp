// The on-screen stick, the turns of the device, the canvas's fit to the screen's shape and the saving indicator.
#include "core/events/GameEvent.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/device/Window.h"
#include "platform/input/Input.h"
#include "support/MathMatchers.h"
#include "support/RuntimeTest.h"
#include "ui/screen/SaveSystemWatcher.h"
#include "ui/screen/ScreenAdapters.h"
#include "ui/screen/UIStickScript.h"

namespace Orvo::Velmora {
namespace {

// Drives a UIStickScript with scripted touches and records what it sends. The pad is 200 wide and
// the knob 80, and the numbers expected in the tests follow from those two sizes.
class StickTest : public RuntimeTest {
public:
    StickTest() {
        Stick = Spawn<UIStickScript>(R"(
            base: ui/canvas
            CanvasGroup: {}
            UIStickScript: {Stick: Pad/Knob, Background: Pad, HideWhenNoInput: true}
            children:
              Pad:
                Rectangle: {Size: [200, 200]}
                children:
                  Knob: {Rectangle: {Size: [80, 80]}})");
        // Every output is kept in order, so a test can check how many were sent as well as their
        // values.
        Stick->OnStickAction.Add(&Listener, [this](Vec2 output) { Outputs.push_back(output); });
        RunFrames();
        // Read once, after frames have run on the new canvas. At() builds on this copy, so a test
        // that moved or resized the pad would have to read it again.
        Pad = UI::Rectangle::Of(*Stick->Background).ScreenRect();
    }

    /// A point of the pad, from (0, 0) at one corner to (1, 1) at the other.
    Vec2 At(float x, float y) const { return Pad.Min() + Vec2(x, y) * Pad.Size(); }
    // Like Move and Lift, this runs frames after the scripted change, so the stick has handled it
    // by the time the call returns.
    void Touch(int finger, Vec2 point) {
        Input::Script().TouchDown(finger, point);
        RunFrames();
    }
    void Move(int finger, Vec2 point) {
        Input::Script().TouchMove(finger, point);
        RunFrames();
    }
    void Lift(int finger) {
        Input::Script().TouchUp(finger);
        RunFrames();
    }
    // Empties the record as it returns it, so each check sees just what was sent since the
    // previous take.
    std::vector<Vec2> TakeOutputs() { return std::exchange(Outputs, {}); }
    float Alpha() const { return Stick->GetComponent<UI::CanvasGroup>()->Alpha; }

    Ref<UIStickScript> Stick;
    Rect Pad;
    Object Listener;
    std::vector<Vec2> Outputs;
};

TEST_F(StickTest, OnlyAFingerThatLandsOnThePadMovesItAndLiftingItSendsOneZero) {
    EXPECT_EQ(Alpha(), 0.0f);
    // Half a pad width left of the pad. The finger then slides onto it, which must not count as a
    // landing.
    Touch(1, At(-0.5f, 0.5f));
    Move(1, At(0.75f, 0.5f));
    EXPECT_TRUE(TakeOutputs().empty()) << "it landed outside";
    Lift(1);

    // 98 right or left and 98 up or down from the centre is a length of about 139, beyond the
    // radius of 100. The output is cut to length 1 with its direction kept, so both parts are
    // about 0.71 in size.
    Touch(2, At(0.99f, 0.99f));
    EXPECT_EQ(Alpha(), 1.0f);
    const std::vector<Vec2> corner = TakeOutputs();
    ASSERT_EQ(corner.size(), 1);
    EXPECT_NEAR(glm::length(corner[0]), 1.0f, 0.01f) << "the corner is beyond the radius";
    EXPECT_NEAR(std::abs(corner[0].x), std::abs(corner[0].y), 0.01f);

    // Finger 3 lands on the pad's edge while finger 2 still holds the stick. Had it taken over,
    // the last output would point left instead of following finger 2.
    Touch(3, At(0.0f, 0.5f));
    Move(2, At(0.75f, 0.5f));
    const std::vector<Vec2> outputs = TakeOutputs();
    ASSERT_FALSE(outputs.empty());
    // 0.75 of the width is 50 from the centre, and 50 / 100 gives 0.5. The knob moves 20, which is
    // that 0.5 times 40, half of its own size.
    EXPECT_THAT(outputs.back(), IsNear(Vec2(0.5f, 0.0f), 0.011f)) << "the second finger is ignored";
    EXPECT_THAT(Stick->Stick->GetTransform().LocalPosition(), IsNear(Vec3(20.0f, 0.0f, 0.0f), 0.5f))
        << "the knob's own size scales its travel";

    Lift(2);
    // The extra frames would show a zero that was repeated while no finger is down.
    RunFrames(3);
    EXPECT_THAT(TakeOutputs(), testing::ElementsAre(Vec2(0.0f)));
    EXPECT_EQ(Stick->Stick->GetTransform().LocalPosition(), Vec3(0.0f));
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(StickTest, AFingerThatLeavesThePadIsFollowedUnlessTheStickKeepsToIt) {
    Touch(1, At(0.5f, 0.5f));
    // 500 from the centre, far outside the pad, yet the output is still followed and cut to 1.
    Move(1, At(3.0f, 0.5f));
    EXPECT_THAT(TakeOutputs().back(), IsNear(Vec2(1.0f, 0.0f), 0.01f));
    Lift(1);
    // Drops the zero sent by the lift, so that the exact list below starts empty.
    TakeOutputs();

    Stick->ProcessInputOutside = false;
    Touch(1, At(0.5f, 0.5f));
    Move(1, At(3.0f, 0.5f));
    // The finger is still down outside the pad. Leaving has already released the stick, so these
    // frames must add no third output.
    RunFrames(2);
    EXPECT_THAT(TakeOutputs(), testing::ElementsAre(Vec2(0.0f), Vec2(0.0f))) << "the centre, then the release";
}

class ScreenUtilitiesTest : public RuntimeTest {};

TEST_F(ScreenUtilitiesTest, TheDeviceReportsATurnButNotBeingLaidFlat) {
    // Set before the component is spawned, because this reading has to become its initial
    // orientation.
    Input::Script().Set(DeviceOrientation::Portrait);
    RunFrames();
    const Ref<DeviceOrientationUtils> device = Spawn<DeviceOrientationUtils>("DeviceOrientationUtils: {}");
    std::vector<DeviceOrientation> turns;
    Object listener;
    device->OnOrientationChange.Add(&listener, [&](DeviceOrientation turn) { turns.push_back(turn); });
    RunFrames();
    // Only the middle reading is a turn. FaceDown comes last to show that Orientation() keeps the
    // landscape value when the device is laid flat afterwards.
    for (const DeviceOrientation reading :
         {DeviceOrientation::FaceUp, DeviceOrientation::LandscapeLeft, DeviceOrientation::FaceDown})
        Input::Script().Set(reading), RunFrames(2);
    EXPECT_THAT(turns, testing::ElementsAre(DeviceOrientation::LandscapeLeft));
    EXPECT_EQ(device->Orientation(), DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(device->InitialOrientation(), DeviceOrientation::Portrait);
}

// A window size and the scaler settings expected for it.
struct Screen {
    Vec2i Size;
    UI::ScreenMatch Mode;
    float Match;
};

class ScreenShapeTest : public RuntimeTest, public testing::WithParamInterface<Screen> {};

TEST_P(ScreenShapeTest, AScreenOfAnUnusualShapeShrinksTheCanvas) {
    // The window has to be in place before the canvas is spawned, since the checks follow the
    // spawn directly with no further frames.
    Runtime::Install<Graphics>(OpenWindow({.Size = GetParam().Size, .Offscreen = true}));
    const Ref<SceneObject> canvas = Spawn("{base: ui/canvas, DynamicScreenMatchMode: {scaler: .}}");
    EXPECT_EQ(canvas->GetComponent<UI::CanvasScaler>()->MatchMode, GetParam().Mode);
    EXPECT_EQ(canvas->GetComponent<UI::CanvasScaler>()->Match, GetParam().Match);
}

// The width to height ratios are 2.4, 1.78, 1.4 and 1. The widest and the squarest get Shrink, and
// the two between keep MatchWidthOrHeight, with Match going from 0 to 1 as the screen gets
// narrower.
INSTANTIATE_TEST_SUITE_P(Aspects, ScreenShapeTest,
                         testing::Values(Screen{{2400, 1000}, UI::ScreenMatch::Shrink, 0.0f},
                                         Screen{{1920, 1080}, UI::ScreenMatch::MatchWidthOrHeight, 0.0f},
                                         Screen{{1400, 1000}, UI::ScreenMatch::MatchWidthOrHeight, 1.0f},
                                         Screen{{1000, 1000}, UI::ScreenMatch::Shrink, 1.0f}),
                         [](const auto& screen) {
                             // Test names must be unique and made of letters and digits, so the
                             // size becomes a name such as 2400x1000.
                             return fmt::format("{}x{}", screen.param.Size.x, screen.param.Size.y);
                         });

TEST_F(ScreenUtilitiesTest, TheSavingIndicatorLingersASecondUnlessAnotherSaveBegins) {
    const Ref<SceneObject> watcher = Spawn("base: systems/save_indicator");
    const Ref<SceneObject> indicator = watcher->FindChild("Indicator");
    const auto raise = [](std::string_view event) {
        Assets().Load<GameEvent>("events/player_data#" + std::string(event))->Raise();
    };
    RunFrames();

    raise("OperationStart");
    EXPECT_TRUE(indicator->IsActiveSelf());
    raise("OperationEnd");
    // 0.9 and then 0.2 seconds bracket the one second for which the indicator stays on after the
    // end of a save.
    RunSeconds(0.9);
    EXPECT_TRUE(indicator->IsActiveSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(indicator->IsActiveSelf());

    raise("OperationStart");
    raise("OperationEnd");
    RunSeconds(0.5);
    // Begins half a second into the lingering. A hide left pending from the first end would fall
    // due at 1.0, inside the next wait, which lasts until 1.5.
    raise("OperationStart");
    RunSeconds(1.0);
    EXPECT_TRUE(indicator->IsActiveSelf()) << "the second save is still running";
    raise("OperationEnd");
    RunSeconds(1.1);
    EXPECT_FALSE(indicator->IsActiveSelf());
}

} // namespace
} // namespace Orvo::Velmora
