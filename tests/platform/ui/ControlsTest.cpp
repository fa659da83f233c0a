#include "platform/ui/UiTest.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ScrollView.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/controls/Toggle.h"

namespace Platform::UI {
namespace {

class ControlsTest : public UiTest {
public:
    /// Also notes the name of every button that is clicked.
    void ShowButtons(std::string_view children) {
        Show(children);
        for (const Ref<Button>& button : Root->GetComponentsInChildren<Button>(true))
            button->Clicked.Add(button.Get(), [this, button] { Clicks += button->ObjectName(); });
    }
    void Tap(Key key) {
        Input::Script().Tap(key);
        RunFrames(2);
    }
    void Click(Vec2 point) {
        Input::Script().Click(point);
        RunFrames(2);
    }
    void Drag(Vec2 from, Vec2 to) {
        Input::Script().TouchDown(0, from);
        RunFrames();
        Input::Script().TouchMove(0, to);
        RunFrames(20);
        Input::Script().TouchUp(0);
        RunFrames();
    }
    std::string Focused() const {
        const Ref<SceneObject> selected = EventSystem::Current()->Selected();
        return selected ? selected->Name() : "";
    }

    std::string Clicks;
};

constexpr std::string_view List = R"(
    List: {Rectangle: {Anchor: BottomLeft, Size: [100, 200]}, Mask: {}, ScrollView: {Content: ./Items}, children: {
        Items: {Rectangle: {Anchor: Top, Size: [fill, fit]}, Column: {}, children: {
            A: &item {Rectangle: {Size: [fill, 100]}, Image: {}, Button: {}}, B: *item, C: *item, D: *item}}}})";

TEST_F(ControlsTest, TheTopmostGraphicTakesAClickThatEndsOnIt) {
    ShowButtons(R"(A: {Rectangle: {Size: [200, 200]}, Image: {}, Button: {}},
                   B: {Rectangle: {Size: [50, 50]}, Button: {}, Raycaster: {}, children: {Icon: {Image: {}}}})");
    Click({640, 360});
    EXPECT_EQ(Focused(), "B");
    Drag({640, 360}, {700, 360});
    At<Raycaster>("B").SetEnabled(false);
    Click({640, 360});
    At<Button>("A").Interactable = false;
    Click({640, 360});
    EXPECT_EQ(Clicks, "BA");
    Click({5, 5});
    EXPECT_EQ(Focused(), "");
}

TEST_F(ControlsTest, KeysFindALostFocusSkipDisabledControlsAndGoRound) {
    ShowButtons(R"(Menu: {Rectangle: {Anchor: Left, Size: [200, 300]}, Column: {}, children: {
                       A: {Button: {}}, B: {Button: {Interactable: false}}, C: {Button: {}}}},
                   D: {Rectangle: {Anchor: Right, Size: [200, 50]}, Button: {}})");
    std::string route;
    for (const Key key : {Key::Enter, Key::Right, Key::Right, Key::Down, Key::Up}) {
        Tap(key);
        route += Focused();
    }
    EXPECT_EQ(route, "ADDCA");
    EXPECT_EQ(Clicks, "");

    Tap(Key::Up);
    Input::Script().Tap(PadButton::South);
    RunFrames();
    EXPECT_EQ(Clicks, "C");
}

/// Under a column of wide rows the button below their middle is the way down, but a way up the column and down again
/// comes back to the button that it began on, as on the race's set-up: up from Race to a setting, and down again, was
/// Change circuit.
TEST_F(ControlsTest, AWayThereAndBackReturnsWhereItBegan) {
    ShowButtons(R"(Rows: {Rectangle: {Anchor: Top, At: [300, -100], Size: [570, 200]}, Column: {}, children: {
                       Laps: {Button: {}}, Weather: {Button: {}}}},
                   Change: {Rectangle: {Anchor: Bottom, At: [220, 20], Size: [235, 50]}, Button: {}},
                   Race: {Rectangle: {Anchor: Bottom, At: [465, 20], Size: [235, 50]}, Button: {}})");
    EventSystem::Current()->SetSelected(Root->FindChild("Race"));
    std::string route;
    for (const Key key : {Key::Up, Key::Up, Key::Down, Key::Down, Key::Left, Key::Up, Key::Down, Key::Up, Key::Up}) {
        Tap(key);
        route += Focused() + " ";
    }
    EXPECT_EQ(route, "Weather Laps Weather Race Change Weather Change Weather Laps ");
}

/// A player, or a busy frame, may bring a move and the choice within one frame: each acts, in its order.
TEST_F(ControlsTest, PressesThatComeWithinOneFrameActInTheirOrder) {
    ShowButtons(R"(Menu: {Rectangle: {Size: [200, 300]}, Column: {}, children: {
                       A: {Button: {}}, B: {Button: {}}, C: {Button: {}}}})");
    Tap(Key::Enter);
    for (const bool byPad : {false, true}) {
        SCOPED_TRACE(byPad ? "pad" : "keys");
        EventSystem::Current()->SetSelected(Root->FindChild("Menu/A"));
        byPad ? Input::Script().Tap(PadButton::Down) : Input::Script().Tap(Key::Down);
        byPad ? Input::Script().Tap(PadButton::Down) : Input::Script().Tap(Key::Down);
        byPad ? Input::Script().Tap(PadButton::South) : Input::Script().Tap(Key::Enter);
        RunFrames(4);
        EXPECT_EQ(Focused(), "C");
    }
    EXPECT_EQ(Clicks, "CC");
}

/// While a screen fades in, or in the frames between one screen and the next, no control takes keys: what a player
/// presses meanwhile, by keys or pad, waits for the screen that comes, and acts on it in its order once it takes them.
/// On a slow machine a Back, a Down and an Enter so chose the entry below, where the Down and the Enter were lost.
/// Where no screen comes, as while a purchase runs, a press is for the screen that did not take it, and is dropped.
TEST_F(ControlsTest, PressesThatNothingCanTakeWaitForTheScreenThatComes) {
    bool isComing = true;
    EventSystem::SetScreenComing([&isComing] { return isComing; });
    ShowButtons(R"(Menu: {Rectangle: {Size: [200, 300]}, Column: {}, Raycaster: {}, children: {
                       A: {Button: {}}, B: {Button: {}}, C: {Button: {}}}})");
    EventSystem::Current()->SetSelected(Root->FindChild("Menu/A"));
    At<Raycaster>("Menu").SetEnabled(false); // as while the menu fades in
    Input::Script().Tap(Key::Down);
    RunFrames();
    Input::Script().Tap(PadButton::South);
    RunFrames(5);
    EXPECT_EQ(Focused(), "A");
    EXPECT_EQ(Clicks, "");
    At<Raycaster>("Menu").SetEnabled(true);
    isComing = false;
    RunFrames(3);
    EXPECT_EQ(Focused(), "B");
    EXPECT_EQ(Clicks, "B");

    // As while a purchase runs: nothing comes, and the screen that has the focus takes keys again afterwards.
    At<Raycaster>("Menu").SetEnabled(false);
    Tap(Key::Enter);
    At<Raycaster>("Menu").SetEnabled(true);
    RunFrames(3);
    EXPECT_EQ(Clicks, "B");

    // The frames after the focus's screen went, before the next is asked for, and a screen made anew with its own
    // event system, as a loading screen is, which takes what was pressed in between.
    const Ref<SceneObject> old = Root;
    old->FindChild("Menu")->DestroyNow();
    Input::Script().Tap(Key::Down);
    RunFrames(2);
    ShowButtons(R"(Menu: {Rectangle: {Size: [200, 300]}, Column: {}, Raycaster: {enabled: false}, children: {
                       D: {Button: {}}, E: {Button: {}}}})");
    EventSystem::Current()->SetSelected(Root->FindChild("Menu/D"));
    At<Raycaster>("Menu").SetEnabled(true);
    old->DestroyNow();
    RunFrames(2);
    EXPECT_EQ(Focused(), "E");
}

/// The throttle of a race is the arrow up: held as the pause menu opens, it must not carry the focus off the entry
/// that the menu put it on. A direction moves on from a placed focus once it is pressed anew.
TEST_F(ControlsTest, ADirectionHeldFromBeforeAFocusIsPlacedDoesNotMoveIt) {
    ShowButtons(R"(Menu: {Rectangle: {Size: [200, 300]}, Column: {}, children: {
                       A: {Button: {}}, B: {Button: {}}, C: {Button: {}}}})");
    Input::Script().Press(Key::Up);
    RunFrames();
    EventSystem::Current()->SetSelected(Root->FindChild("Menu/A"));
    RunSeconds(1.0);
    EXPECT_EQ(Focused(), "A");
    Input::Script().Release(Key::Up);
    RunFrames();
    Tap(Key::Down);
    EXPECT_EQ(Focused(), "B");
}

TEST_F(ControlsTest, AModalBranchTakesTheKeysAndAHeldShortcutIsAlwaysReleased) {
    ShowButtons(R"(Mirror: {active: false},
                   P: {Button: {Shortcuts: [Pause]}},
                   R: {Button: {Shortcuts: [RearView], OnDown: [{target: Mirror, call: SetActive, with: true}],
                                OnUp: [{target: Mirror, call: SetActive, with: false}]}},
                   Dialog: {active: false, Raycaster: {Modal: true}, children: {N: {Button: {Shortcuts: [Cancel]}}}})");
    Input::Script().Press(Key::B);
    RunFrames();
    Tap(Key::Escape);
    EXPECT_TRUE(Root->FindChild("Mirror")->IsActive());

    Root->FindChild("Dialog")->SetActive(true);
    Input::Script().Release(Key::B);
    Tap(Key::P);
    EXPECT_FALSE(Root->FindChild("Mirror")->IsActive());
    Tap(Key::Escape);
    At<Raycaster>("Dialog").SetEnabled(false);
    Tap(Key::Escape);
    EXPECT_EQ(Clicks, "RPN");
}

TEST_F(ControlsTest, AButtonMayDestroyItselfWhenPressed) {
    ShowButtons("A: {Image: {}, Button: {}}, B: {Image: {}, Button: {Shortcuts: [Cancel]}}");
    for (const Ref<Button>& button : Root->GetComponentsInChildren<Button>())
        button->Clicked.Add(button.Get(), [button] { button->Owner().DestroyNow(); });
    Tap(Key::Escape);
    Click({1, 1});
    Tap(Key::Enter);
    EXPECT_EQ(Clicks, "BA");
}

TEST_F(ControlsTest, AListScrollsByDragWheelAndFocusWithinItsEnds) {
    ShowButtons(List);
    ScrollView& list = At<ScrollView>("List");
    EXPECT_EQ(list.NormalizedPosition().y, 1.0f);
    Drag({50, 20}, {50, 70});
    EXPECT_NEAR(list.Content->AnchoredPosition().y, 50.0f, 0.1f);
    Click({50, 230});
    EXPECT_EQ(Clicks, "") << "neither a drag nor a masked item clicks";

    Input::Script().MoveMouse({50, 50});
    Input::Script().Scroll({0, -9});
    RunSeconds(1.0);
    EXPECT_EQ(list.NormalizedPosition().y, 0.0f);
    list.SetNormalizedPosition({0.0f, 0.75f});
    EXPECT_EQ(list.Content->AnchoredPosition().y, 50.0f);

    Input::Script().Press(Key::Down);
    ASSERT_TRUE(RunUntil([this] { return Focused() == "D"; })) << "a held key repeats";
    Input::Script().Release(Key::Down);
    RunSeconds(1.0);
    EXPECT_EQ(RectOf("List/Items/D").Y, 0.0f);
}

TEST_F(ControlsTest, SlidersAndTogglesNotifyOnAChangeOnly) {
    Show(R"(S: {Rectangle: {Anchor: BottomLeft, Size: [100, 20]}, Image: {}, Slider: {Max: 10, WholeNumbers: true}},
            G: {ToggleGroup: {}, children: {A: {Toggle: {IsOn: true}}, B: {Toggle: {}}}})");
    std::vector<float> values;
    Slider& slider = At<Slider>("S");
    slider.Changed.Add(&slider, [&](float value) { values.push_back(value); });
    slider.SetValue(0.2f);
    Drag({31, 10}, {500, 10});
    Tap(Key::Right);
    Tap(Key::Left);
    EXPECT_THAT(values, testing::ElementsAre(3.0f, 10.0f, 9.0f));

    std::string changes;
    for (const Ref<Toggle>& toggle : Root->GetComponentsInChildren<Toggle>())
        toggle->Changed.Add(toggle.Get(), [&, toggle](bool on) { changes += toggle->ObjectName() + (on ? "+" : "-"); });
    At<Toggle>("G/B").Activate();
    At<Toggle>("G/B").Activate();
    EXPECT_EQ(changes, "A-B+");
}

TEST_F(ControlsTest, CrossFadesRunWhilePausedAndTakeOverFromEachOther) {
    Show("A: {Image: {}}");
    Time::SetScale(0.0f);
    Image& image = At<Image>("A");
    image.CrossFadeAlpha(0.0f, 1.0f);
    RunFrames(25);
    EXPECT_NEAR(image.FadeColor().A, 0.5f, 1e-3f);
    image.CrossFadeColor(Color::Red, 0.0f, false);
    RunFrames(50);
    EXPECT_NEAR(image.FadeColor().A, 0.5f, 1e-3f);
    EXPECT_EQ(image.FadeColor().G, 0.0f);
    EXPECT_EQ(image.GetColor(), Color::White);
}

} // namespace
} // namespace Platform::UI
