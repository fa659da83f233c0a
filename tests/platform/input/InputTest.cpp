/*
 * Feeds input through the scripted device or as SDL events, runs frames, and then reads keys,
 * named axes and buttons, touches and pads from Input. What is fed in shows once a frame has run,
 * so the order of feeding, RunFrames and reading is the timeline of a test. Tests of the SDL
 * device install it before they push events; the names Turn, Lift, Look and Back come from the
 * settings the fixture writes.
 */
#include "platform/input/Input.h"

#include "platform/input/SdlInputDevice.h"
#include "support/RuntimeTest.h"

#include <SDL2/SDL.h>

namespace Platform {
namespace {

class InputTest : public RuntimeTest {
public:
    InputTest() {
        WriteFile("settings/input.yaml", R"(
            class: InputSettings
            Axes:
              Turn: {Negative: [A], Positive: [D], Rise: 5, Fall: 10, Pad: LeftX, DeadZone: 0.2}
              Lift: {Pad: LeftY}
              Look: {Mouse: X, Scale: 0.1}
            Buttons:
              Back: {Keys: [Escape], Pad: [East], Axis: LeftY, Threshold: -0.6})");
    }
};

TEST_F(InputTest, KeysAreSmoothedAlsoWhilePausedAndSnapThroughRest) {
    // Game time stands still, so the axis has to ease by unscaled time. Rise 5 over frames of 0.02
    // seconds adds 0.1 a frame, 0.5 after five.
    Time::SetScale(0.0f);
    Input::Script().Press(Key::D);
    RunFrames(5);
    EXPECT_NEAR(Input::Axis("Turn"), 0.5f, 1e-4f);
    EXPECT_EQ(Input::RawAxis("Turn"), 1.0f);

    Input::Script().Release(Key::D);
    // From 0.5 the axis jumps to rest when the direction turns, then rises by 0.1 the other way;
    // easing down at Fall 10 would leave it at 0.3.
    Input::Script().Press(Key::A);
    RunFrames();
    EXPECT_NEAR(Input::Axis("Turn"), -0.1f, 1e-4f);

    Input::Script().Release(Key::A);
    RunFrames();
    EXPECT_EQ(Input::Axis("Turn"), 0.0f);
    EXPECT_THROW(Input::Axis("Missing"), DataError);
}

TEST_F(InputTest, AStickSteersOnlyBeyondItsDeadZone) {
    // Travel past the zone of 0.2 is stretched over the whole range: (0.6 - 0.2) / 0.8 = 0.5. A
    // stick is not smoothed, so one frame is enough.
    for (const auto& [travel, value] : {std::pair{0.19f, 0.0f}, {-0.6f, -0.5f}, {1.0f, 1.0f}}) {
        Input::Script().Set(PadAxis::LeftX, travel);
        RunFrames();
        EXPECT_NEAR(Input::Axis("Turn"), value, 1e-5f) << travel;
    }
}

TEST_F(InputTest, ButtonsKeepATapBetweenFramesAndDoNotChatterOnAStick) {
    Input::Script().Tap(Key::Escape);
    RunFrames();
    EXPECT_TRUE(Input::Pressed("Back") && Input::Released("Back") && !Input::Held("Back"));

    int presses = 0;
    // The threshold is -0.6. The first -0.61 presses, -0.59 is not far enough back to release, so
    // the next -0.61 is no new press; 0 releases and -0.7 presses again, which makes two.
    for (const float travel : {0.9f, -0.61f, -0.59f, -0.61f, 0.0f, -0.7f}) {
        Input::Script().Set(PadAxis::LeftY, travel);
        RunFrames();
        presses += Input::Pressed("Back");
    }
    EXPECT_EQ(presses, 2);
}

TEST_F(InputTest, AKeyPressedWithAltIsAShortcutAndPressesNoButton) {
    for (const Key alt : {Key::LeftAlt, Key::RightAlt}) {
        // Held across frames, and pressed and let go with the key within one frame, as a quick Alt+Enter comes.
        for (const bool withinAFrame : {false, true}) {
            SCOPED_TRACE(withinAFrame ? "within a frame" : "held");
            withinAFrame ? Input::Script().Tap(alt) : Input::Script().Press(alt);
            Input::Script().Tap(Key::Escape);
            RunFrames();
            // The key itself still reads as pressed; the named button is what ignores it.
            EXPECT_TRUE(Input::Pressed(Key::Escape) && Input::AltHeld());
            EXPECT_FALSE(Input::Pressed("Back") || Input::Released("Back"));

            Input::Script().Release(alt);
            RunFrames();
            Input::Script().Tap(Key::Escape);
            RunFrames();
            EXPECT_TRUE(Input::Pressed("Back"));
            EXPECT_FALSE(Input::AltHeld());
        }
    }
}

TEST_F(InputTest, EveryPressCountsAlsoWhenTwoComeWithinOneFrame) {
    Runtime::Install<Input>(MakeSdlInputDevice());
    const auto key = [](Uint32 type) {
        return SDL_Event{.key = {.type = type, .keysym = {.scancode = SDL_SCANCODE_DOWN}}};
    };
    // Three presses in one batch are spread over frames so that none is lost: two taps take a
    // frame each, then the third press stays down. The digits below stand for pressed, released
    // and held.
    SDL_Event events[] = {key(SDL_KEYDOWN), key(SDL_KEYUP), key(SDL_KEYDOWN), key(SDL_KEYUP), key(SDL_KEYDOWN)};
    for (SDL_Event& event : events)
        SDL_PushEvent(&event);
    std::vector<std::string> frames;
    for (int frame = 0; frame < 4; ++frame) {
        RunFrames();
        frames.push_back(
            fmt::format("{:d}{:d}{:d}", Input::Pressed(Key::Down), Input::Released(Key::Down), Input::Held(Key::Down)));
    }
    EXPECT_THAT(frames, testing::ElementsAre("110", "110", "101", "001"));
}

TEST_F(InputTest, TouchesKeepTheirOrderAndAClickIsATouchThatBeginsAndEnds) {
    // Runs a frame on each call, so the calls below are successive frames.
    const auto phases = [this] {
        RunFrames();
        std::vector<TouchPhase> result;
        for (const Touch& touch : Input::Touches())
            result.push_back(touch.Phase);
        return result;
    };
    using enum TouchPhase;
    Input::Script().TouchDown(7, {1, 1});
    Input::Script().Click({30, 40});
    EXPECT_THAT(phases(), testing::ElementsAre(Began, Began));
    EXPECT_EQ(Input::Touches()[1].Position, Vec2(30, 40));
    // The click moved the mouse from 0 to 30, times the scale of 0.1.
    EXPECT_FLOAT_EQ(Input::Axis("Look"), 3.0f);
    Input::Script().TouchMove(7, {5, 1});
    EXPECT_THAT(phases(), testing::ElementsAre(Moved, Ended));
    EXPECT_THAT(phases(), testing::ElementsAre(Stationary));
}

TEST_F(InputTest, TheGyroscopeReadsOnlyWhileOnAndPulsesReachThePad) {
    Input::Script().Set(MotionSensors{.HasGyroscope = true, .Gravity = {0.5f, 0.0f, 0.0f}});
    RunFrames();
    EXPECT_EQ(Input::Gravity().x, 0.0f);
    Input::SetGyroscopeEnabled(true);
    EXPECT_EQ(Input::Gravity().x, 0.5f);

    Input::PlayHaptic(3.0f, 0.0f);
    EXPECT_EQ(Input::Script().LastPulse().Heavy, 1.0f);
    EXPECT_EQ(Input::Script().LastPulse().Light, 0.0f);
}

TEST_F(InputTest, APadThatIsPulledOutLeavesNothingHeld) {
    Runtime::Install<Input>(MakeSdlInputDevice());
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    // A frame has to open the pad first, as SDL finds a joystick by its instance id only once it
    // is open.
    RunFrames();
    ASSERT_TRUE(Input::HasPad());

    SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
    RunFrames();
    // SDL counts up as negative while Lift counts it as positive, so the stick is far from Back's
    // -0.6 and the button alone holds it.
    EXPECT_EQ(Input::Axis("Lift"), 1.0f);
    EXPECT_TRUE(Input::Held("Back"));

    // The test sends no release for the stick or the button; losing the pad has to end both.
    SDL_JoystickDetachVirtual(index);
    RunFrames();
    EXPECT_EQ(Input::Axis("Lift"), 0.0f);
    EXPECT_TRUE(Input::Released("Back"));
}

TEST_F(InputTest, KeysFocusAndClosingArriveFromTheEventQueue) {
    Runtime::Install<Input>(MakeSdlInputDevice());
    SDL_Event events[] = {{.key = {.type = SDL_KEYDOWN, .keysym = {.scancode = SDL_SCANCODE_0}}},
                          {.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_FOCUS_LOST}},
                          {.type = SDL_QUIT}};
    for (SDL_Event& event : events)
        SDL_PushEvent(&event);
    RunFrames();
    EXPECT_TRUE(Input::Pressed(Key::Digit0));
    EXPECT_FALSE(Runtime::Current().HasFocus());
    EXPECT_TRUE(Runtime::Current().IsQuitRequested());
}

// A window that opens under the pointer, or that the pointer comes over, hears where it is: the pointer has not been
// used until it moves over the window.
TEST_F(InputTest, APointerIsUsedOnlyOnceItMovesOverTheWindow) {
    // The dummy driver needs no display, and the hint has to come before video starts.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window(
        SDL_CreateWindow("", 0, 0, 800, 600, SDL_WINDOW_HIDDEN), [](SDL_Window* made) {
            SDL_DestroyWindow(made);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        });
    ASSERT_TRUE(window) << SDL_GetError();
    const Uint32 windowId = SDL_GetWindowID(window.get());
    Runtime::Install<Input>(MakeSdlInputDevice());
    const auto motion = [windowId](int x) {
        SDL_Event event{.motion = {.type = SDL_MOUSEMOTION, .windowID = windowId, .x = x, .y = 300}};
        SDL_PushEvent(&event);
    };
    SDL_Event entered{.window = {.type = SDL_WINDOWEVENT, .windowID = windowId, .event = SDL_WINDOWEVENT_ENTER}};
    for (int entries = 0; entries < 2; ++entries) {
        SCOPED_TRACE(entries);
        // A key tap makes the keyboard the last used again, so a change to the pointer is seen in
        // both rounds.
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event key{.key = {.type = type, .keysym = {.scancode = SDL_SCANCODE_0}}};
            SDL_PushEvent(&key);
        }
        RunFrames();
        ASSERT_EQ(Input::LastUsed(), InputKind::Keyboard);
        // The first round is a window opened under the pointer, with no enter event; the second is
        // the pointer coming over it.
        if (entries > 0)
            SDL_PushEvent(&entered);
        // This motion just tells where the pointer is. In the second round it lies 90 to the right
        // of the last one, which must not count as movement; the 10 that follow do.
        motion(400 + entries * 100);
        RunFrames();
        EXPECT_EQ(Input::LastUsed(), InputKind::Keyboard);
        EXPECT_EQ(Input::MouseDelta(), Vec2());
        motion(410 + entries * 100);
        RunFrames();
        EXPECT_EQ(Input::LastUsed(), InputKind::Pointer);
        EXPECT_GT(Input::MouseDelta().x, 0.0f);
    }
}

} // namespace
} // namespace Platform
