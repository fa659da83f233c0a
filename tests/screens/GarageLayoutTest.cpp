// The garage's layout in the windows of the three screens that the game is looked at on: while a tuning kit is chosen,
// the radar stands beside the popup and clear of everything else that is drawn, and it goes back once the popup has;
// a fitted kit's picture and time left stand clear of their component's bar and buttons.
#include "platform/device/Clock.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/device/Window.h"
#include "platform/ui/drawing/Graphic.h"
#include "platform/ui/layout/Rectangle.h"
#include "platform/ui/text/Label.h"
#include "screens/garage/GarageInventoryView.h"
#include "screens/garage/GarageViewController.h"
#include "screens/garage/GarageWidgets.h"
#include "support/game/MenuTest.h"

namespace Orvo::VKZ {
namespace {

class GarageLayoutTest : public MenuTest, public testing::WithParamInterface<Vec2i> {
public:
    GarageLayoutTest() { Runtime::Install<Graphics>(OpenWindow({.Size = GetParam(), .Offscreen = true})); }

    /// Where the object and everything below it that is drawn lies on the screen.
    static Rect DrawnRect(SceneObject& object) {
        Rect drawn;
        bool any = false;
        for (const Ref<UI::Graphic>& graphic : object.GetComponentsInChildren<UI::Graphic>()) {
            if (!graphic->Owner().IsActive())
                continue;
            const Rect rect = UI::Rectangle::Of(graphic->Owner()).ScreenRect();
            drawn = any ? Rect::FromMinMax(glm::min(drawn.Min(), rect.Min()), glm::max(drawn.Max(), rect.Max())) : rect;
            any = true;
        }
        return drawn;
    }
};

TEST_P(GarageLayoutTest, TheRadarStandsClearOfEverythingBesideTheTuningPopupAndGoesBackAfterIt) {
    const Ref<GarageViewController> garage = Show<GarageViewController>("views/menu/garage");
    ASSERT_TRUE(garage);
    SceneObject& screen = garage->Owner();
    const Rect radar = DrawnRect(*screen.FindChild("Body/Bottom/Chart"));

    garage->OnTuningButtonPressed(garage->GetComponentWidget(BikeComponentType::Engine)->TuningButton);
    RunSeconds(0.5);
    const Ref<GarageInventoryView> popup = garage->InventoryView();
    ASSERT_TRUE(popup);
    const Rect beside = DrawnRect(*screen.FindChild("Body/Top/Chart"));
    const Rect window(0.0f, 0.0f, float(GetParam().x), float(GetParam().y));
    EXPECT_EQ(beside.Intersection(window), beside) << "the radar leaves the window";
    for (const char* path : {"Body/Bottom/Showroom/Render", "Body/Bottom/Showroom/ChangeRider", "Body/Bottom/Engine",
                             "Body/Bottom/Suspension", "Title", "Footer"}) {
        const Ref<SceneObject> other = screen.FindChild(path);
        ASSERT_TRUE(other) << path;
        if (other->IsActive())
            EXPECT_FALSE(beside.Overlaps(DrawnRect(*other))) << "the radar overlaps " << path;
    }
    EXPECT_FALSE(beside.Overlaps(DrawnRect(*popup->Owner().FindChild("Box")))) << "the radar overlaps the popup";

    popup->OnCloseButtonPressed();
    RunSeconds(0.5);
    EXPECT_TRUE(screen.FindChild("Body/Bottom/Showroom/Render")->IsActive()) << "the bike stays away";
    const Rect back = DrawnRect(*screen.FindChild("Body/Bottom/Chart"));
    EXPECT_NEAR(back.Min().x, radar.Min().x, 0.5f);
    EXPECT_NEAR(back.Max().y, radar.Max().y, 0.5f);
    EXPECT_NEAR(back.Width, radar.Width, 0.5f) << "the radar keeps the size that it had beside the popup";
}

// A fitted kit shows its picture and the time that it has left beside the component's bar and buttons, the longest
// kit's time at its start included.
TEST_P(GarageLayoutTest, AFittedKitsPictureAndTimeLeftStandClearOfTheBarAndTheButtons) {
    using enum BikeComponentType;
    ManualClock clock(DateTime(2031, 5, 17, 12, 0, 0));
    const Ref<GarageViewController> garage = Show<GarageViewController>("views/menu/garage");
    ASSERT_TRUE(garage);
    const BikeComponentStatusData fitted{.TuningKitId = "tuning_all_legendary",
                                         .TuningKitExpirationDate =
                                             static_cast<int>(clock.Utc.UnixSeconds()) + 240 * 60 - 1};
    for (const BikeComponentType component : {Engine, Suspension, Brakes, Tires, ExaustSystem}) {
        GarageTuningButton& button = *garage->GetComponentWidget(component)->TuningButton;
        button.Setup(component, fitted, fitted);
    }
    RunFrames(2);
    for (const BikeComponentType component : {Engine, Suspension, Brakes, Tires, ExaustSystem}) {
        const GarageTuningButton& button = *garage->GetComponentWidget(component)->TuningButton;
        SceneObject& widget = *button.Owner().Parent();
        SCOPED_TRACE(widget.Name());
        ASSERT_TRUE(button.timerRoot->IsActive());
        EXPECT_EQ(button.timerLabel->Text, "239:59");
        const Rect kit = UI::Rectangle::Of(button.itemImage->Owner()).ScreenRect();
        const Rect timer = UI::Rectangle::Of(*button.timerRoot).ScreenRect();
        for (const char* path : {"Bar", "Repair", "Tuning/Tune"}) {
            const Rect other = UI::Rectangle::Of(*widget.FindChild(path)).ScreenRect();
            EXPECT_FALSE(kit.Overlaps(other)) << "the kit's picture overlaps " << path;
            EXPECT_FALSE(timer.Overlaps(other)) << "the time left overlaps " << path;
        }
        const Rect whole = UI::Rectangle::Of(widget).ScreenRect();
        EXPECT_EQ(timer.Intersection(whole), timer) << "the time left leaves its component";
        UI::Label& label = *button.timerLabel;
        EXPECT_GE(label.DrawnEmSize() * timer.Height / label.GetRectangle().LocalRect().Height, 9.0f)
            << "the time left is squeezed too small to read";
    }
}

// 800x480, 1280x720, and the window that opens on a screen of 3840x2160.
INSTANTIATE_TEST_SUITE_P(Windows, GarageLayoutTest,
                         testing::Values(Vec2i(800, 480), Vec2i(1280, 720), Vec2i(3072, 1728)),
                         [](const testing::TestParamInfo<Vec2i>& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

} // namespace
} // namespace Orvo::VKZ
