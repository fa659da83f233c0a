// The race display in a whole race of the shipped game, from the start to the flag.
#include "platform/input/Input.h"
#include "platform/ui/text/Label.h"
#include "render/camera/views/PlayerCameraController.h"
#include "support/game/RaceTest.h"
#include "ui/racehud/GapsViewContainerController.h"
#include "ui/racehud/PauseViewController.h"
#include "ui/racehud/TimingListViews.h"

namespace Orvo::VKZ {
namespace {

// The tests ride a real race and read the display as the player would see it, by label text and by
// the views that exist. Input goes in through the scripted keyboard and mouse, and a few frames
// are run before its effect is checked. The views are held by Ref, which turns false once they are
// destroyed, and that is how their closing is noticed.
class RaceDisplayInRaceTest : public RaceTest {
public:
    // Zero-width spaces would be invisible in a failure message, so each one, three bytes in
    // UTF-8, is turned into an underscore in a copy of the text. The path must lead to an object
    // with a label.
    static std::string Text(const ViewController& view, std::string_view path) {
        std::string text = view.Owner().FindChild(path)->GetComponent<UI::Label>()->Text;
        for (size_t at; (at = text.find("\u200B")) != std::string::npos;)
            text.replace(at, 3, "_");
        return text;
    }
};

TEST_F(RaceDisplayInRaceTest, ItCountsThePlayersLapsAndTimesThemUntilTheFlag) {
    GoToRace({.Laps = 2, .Riders = 3});
    RunUntilStart();
    const Ref<GapsViewContainerController> display = FindComponent<GapsViewContainerController>();
    const Ref<LapsTimeViewContainerController> laps = FindComponent<LapsTimeViewContainerController>();
    ASSERT_TRUE(display && laps);
    EXPECT_EQ(Text(*display, "Lap/Value"), "_1/_2");
    ASSERT_EQ(laps->Rows().size(), 2);

    Carry(HumanBike(), 70.0f);
    ASSERT_TRUE(RunUntil([&] { return Text(*display, "Lap/Value") == "_2/_2"; }, 300.0));
    // Once the counter shows the second lap, the first row has its time and the second still holds
    // its dashes.
    EXPECT_NE(laps->Rows()[0]->TimeText->Text, "---");
    EXPECT_EQ(laps->Rows()[1]->TimeText->Text, "---");
    EXPECT_EQ(display->MiddleGapVC->State(), ViewController::ViewState::Shown) << "a checkpoint has been passed";

    // At the flag the views close, as the results open.
    RunUntilResults();
    // The views have to outlive the flag long enough to show the last lap's time, and be gone a
    // second later.
    ASSERT_TRUE(display && laps);
    EXPECT_NE(laps->Rows()[1]->TimeText->Text, "---");
    EXPECT_NE(Text(*display, "LastLap/Value"), "00:00:000");
    RunSeconds(1);
    EXPECT_FALSE(display);
    EXPECT_FALSE(laps);
}

TEST_F(RaceDisplayInRaceTest, ItsButtonsAndTheirKeysPauseTheRaceChangeTheCameraAndLookBack) {
    GoToRace({.Riders = 2});
    RunUntilStart();
    PlayerCameraController& camera = *PlayerCameraController::OfLocalPlayer();
    // The ids are compared with one another and not with fixed names, so the order of the cameras
    // may change without breaking the test.
    const ObjectId first = camera.CameraId();

    const Ref<SceneObject> button = FindComponent<GapsViewContainerController>()->Owner().FindChild("Commands/Camera");
    Input::Script().Click(UI::Rectangle::Of(*button).ScreenRect().Center());
    RunFrames(3);
    const ObjectId second = camera.CameraId();
    EXPECT_NE(second, first) << "by the mouse";
    Input::Script().Tap(Key::C);
    RunFrames(3);
    const ObjectId third = camera.CameraId();
    EXPECT_NE(third, second) << "by its key";
    // Looking back lasts as long as the key is held, and its release returns to the camera chosen
    // before, not to the first one.
    Input::Script().Press(Key::B);
    RunFrames(3);
    EXPECT_EQ(camera.CameraId(), PlayerCameraController::REAR_CAMERA_ID);
    Input::Script().Release(Key::B);
    RunFrames(3);
    EXPECT_EQ(camera.CameraId(), third);

    Input::Script().Tap(Key::Escape);
    RunFrames(3);
    EXPECT_TRUE(Mode()->IsPaused);
    EXPECT_TRUE(FindComponent<PauseViewController>());
    EXPECT_TRUE(FindComponent<GapsViewContainerController>()) << "the display stays through the pause";
}

} // namespace
} // namespace Orvo::VKZ
