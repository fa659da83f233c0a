// The shipped race display, with every part of it showing, in windows of the shapes that the game must serve.
#include "platform/graphics/Graphics.h"
#include "platform/graphics/device/Window.h"
#include "platform/ui/Canvas.h"
#include "race/session/components/WrongWayGameComponent.h"
#include "race/session/penalties/PenaltyDataProvider.h"
#include "ui/RingHudTest.h"
#include "ui/racehud/GapsViewContainerController.h"
#include "ui/racehud/TimingListViews.h"

namespace Orvo::VKZ {
namespace {

struct Window {
    Vec2i Size;
    std::string Language = "en";
};

class RaceDisplayLayoutTest : public RingHudTest, public testing::WithParamInterface<Window> {
public:
    RaceDisplayLayoutTest() {
        Runtime::Install<Graphics>(OpenWindow({.Size = GetParam().Size, .Offscreen = true}));
        LocalizationSystem::Instance()->SetLanguage(ObjectId(GetParam().Language));
        EXPECT_TRUE(
            RunUntil([] { return LocalizationSystem::Instance()->Language() == ObjectId(GetParam().Language); }));
        Start({20, 30, 10, 5}, 10);
        Display = ShowView("views/race/display");
        Laps = ShowView("views/race/laps");
        // The rolling start's cut scene keeps its way to skip on screen over the display.
        Skip = Assets().Load<Template>("cameras/rolling_start")->Instantiate()->FindChild("Overlay/Skip");
        FillEverything();
        RunFrames(15);
    }

    /// Every popup, warning and banner at once, with the longest texts that they take.
    void FillEverything() {
        TouchAt(0, 0, 0);
        for (int lap = 1; lap <= 10; ++lap)
            RideLapUntil(0, 599.999 * lap);
        auto& gaps = *Display.As<GapsViewContainerController>();
        for (const Ref<GapViewController>& popup : {gaps.TopGapVC, gaps.BottomGapVC}) {
            popup->SetPositionText("12");
            popup->SetTimeText("- 9:59.999");
            popup->Show();
            gaps.ShowChild(popup, true);
        }
        Display->Owner().FindChild("BestGap/Popup")->SetActive(true);
        const auto wrongWay = Assets().Load<WrongWayEvent>("events/race#WrongWay");
        wrongWay->GoingWrongWay = true;
        wrongWay->Raise();
        for (const std::string_view banner : {"Penalty/Yellow", "Penalty/Red"})
            Display->Owner().FindChild(banner)->GetComponent<UI::CanvasGroup>()->SetAlpha(1.0f);
    }

    /// The blocks that must neither overlap nor leave the window: those with something to see.
    std::vector<std::pair<std::string, Rect>> Blocks() const {
        std::vector<std::pair<std::string, Rect>> blocks;
        for (const SceneObject& block : Display->Owner().Children())
            if (block.IsActive() && block.Name() != "Penalty" && !block.GetComponentsInChildren<UI::Graphic>().empty())
                blocks.emplace_back(block.Name(), UI::Rectangle::Of(const_cast<SceneObject&>(block)).ScreenRect());
        for (const std::string_view banner : {"Penalty/Yellow", "Penalty/Red"})
            blocks.emplace_back(banner, UI::Rectangle::Of(*Display->Owner().FindChild(banner)).ScreenRect());
        blocks.emplace_back("Laps", UI::Rectangle::Of(*Laps->Owner().FindChild("Viewport")).ScreenRect());
        blocks.emplace_back("Skip", UI::Rectangle::Of(*Skip).ScreenRect());
        return blocks;
    }

    Ref<ViewController> Display;
    Ref<ViewController> Laps;
    Ref<SceneObject> Skip;
};

TEST_P(RaceDisplayLayoutTest, NothingOverlapsOrIsCutOff) {
    const Rect screen(0.0f, 0.0f, float(GetParam().Size.x), float(GetParam().Size.y));
    const auto blocks = Blocks();
    for (size_t i = 0; i < blocks.size(); ++i) {
        const auto& [name, rect] = blocks[i];
        EXPECT_EQ(rect.Intersection(screen), rect) << name;
        // The two banners take turns, and so do the warnings of the middle.
        for (size_t j = i + 1; j < blocks.size(); ++j)
            if (!(name.starts_with("Penalty") && blocks[j].first.starts_with("Penalty")))
                EXPECT_FALSE(rect.Overlaps(blocks[j].second)) << name << " and " << blocks[j].first;
    }

    // Of ten laps, the last ones are in sight.
    const Rect rows = UI::Rectangle::Of(*Laps->Owner().FindChild("Viewport")).ScreenRect();
    const auto& laps = *Laps.As<LapsTimeViewContainerController>();
    EXPECT_TRUE(rows.Contains(UI::Rectangle::Of(laps.Rows().back()->Owner()).ScreenRect().Center()));
    EXPECT_FALSE(rows.Contains(UI::Rectangle::Of(laps.Rows().front()->Owner()).ScreenRect().Center()));

    // A label that had to shrink its text to fit would not be as large as its figures are meant to be, and none may be
    // too small to read in the smallest window.
    for (const SceneObject* view : {&Display->Owner(), &Laps->Owner()})
        for (const Ref<UI::Label>& label : view->GetComponentsInChildren<UI::Label>()) {
            if (!label->Owner().IsActive() || label->Text.empty())
                continue;
            const float room = label->GetRectangle().Width();
            EXPECT_LE(label->NaturalSize(Math::Infinity).x, room + 0.5f)
                << label->Describe() << " \"" << label->Text << "\"";
            EXPECT_GE(label->DrawnEmSize() * UI::Canvas::Of(label->Owner())->ScaleFactor(), 9.0f)
                << label->Describe() << " \"" << label->Text << "\"";
        }
}

INSTANTIATE_TEST_SUITE_P(Windows, RaceDisplayLayoutTest,
                         testing::Values(Window{{800, 480}}, Window{{1280, 720}}, Window{{1024, 1024}},
                                         Window{{3840, 2160}}, Window{{1280, 720}, "it"}),
                         [](const auto& window) {
                             return fmt::format("{}x{}{}", window.param.Size.x, window.param.Size.y,
                                                window.param.Language == "en" ? "" : "_" + window.param.Language);
                         });

} // namespace
} // namespace Orvo::VKZ
