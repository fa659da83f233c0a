// The profile's podium chart: a slice for each value, each turned to where the one before ended.
#include "platform/graphics/Graphics.h"
#include "platform/graphics/device/Window.h"
#include "platform/ui/UiTest.h"
#include "screens/profile/ProfileViewController.h"

namespace Orvo::VKZ {
namespace {

/// A chart that fills a window of 100 x 100 pixels, in red, green and blue, drawn without a sprite as a square.
class PieChartTest : public UI::UiTest {
public:
    PieChartTest() {
        Runtime::Install<Graphics>(OpenWindow({.Size = {100, 100}, .Offscreen = true}));
        Show("Chart: {PieChart: {palette: ['#F00', '#0F0', '#00F']}}");
        Chart = Root->FindChild("Chart")->GetComponent<PieChart>();
    }

    /// The colour of each quarter of the window, from the top right round clockwise, as "R", "G", "B" or "-".
    std::string Quarters() {
        Image frame;
        Graphics::Get().CaptureNextFrame([&](const Image& image) { frame = image; });
        RunFrames();
        std::string seen;
        for (const auto [x, y] : {std::pair(75, 75), std::pair(75, 25), std::pair(25, 25), std::pair(25, 75)}) {
            const Color colour = frame.At(x, y); // from the bottom row up
            seen += colour.R > 0.5f ? 'R' : colour.G > 0.5f ? 'G' : colour.B > 0.5f ? 'B' : '-';
        }
        return seen;
    }
    /// Where each slice's top points, in degrees anticlockwise from up (-180 to 180); their fills all start at the top.
    std::vector<float> Turns() const {
        std::vector<float> turns;
        for (const SceneObject& slice : Chart->Owner().Children()) {
            EXPECT_EQ(slice.GetComponent<UI::Image>()->FillStart, 0.0f) << "the object turns, not its fill";
            const Vec3 top = slice.GetTransform().LocalRotation() * Math::Up;
            const float degrees = std::round(glm::degrees(std::atan2(-top.x, top.y)));
            turns.push_back(degrees == -180.0f ? 180.0f : degrees);
        }
        return turns;
    }

    Ref<PieChart> Chart;
};

TEST_F(PieChartTest, EachSliceTurnsAboutTheViewAxisToWhereTheOneBeforeEnded) {
    struct Case {
        bool Clockwise;
        std::vector<float> Values;
        std::vector<float> Turns;
        std::string Quarters;
    };
    const Case cases[] = {
        {true, {2, 1, 1}, {0, 180, 90}, "RRGB"},
        {false, {2, 1, 1}, {0, 180, -90}, "BGRR"},
        {true, {1, 0, 3}, {0, -90, -90}, "RBBB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Values) + (c.Clockwise ? " clockwise" : " anticlockwise"));
        Chart->clockwise = c.Clockwise;
        Chart->Setup(c.Values);
        RunFrames(); // the last chart's slices go at the frame's end
        EXPECT_THAT(Turns(), testing::ElementsAreArray(c.Turns));
        EXPECT_EQ(Quarters(), c.Quarters);
    }
}

TEST_F(PieChartTest, WithoutValuesOrWithNoneAboveZeroTheChartIsEmpty) {
    Chart->Setup({1, 1});
    for (const std::vector<float>& values : {std::vector<float>{}, std::vector<float>{0, 0, 0}}) {
        Chart->Setup(values);
        RunFrames();
        EXPECT_TRUE(Chart->Owner().Children().empty());
        EXPECT_EQ(Quarters(), "----");
    }
}

} // namespace
} // namespace Orvo::VKZ
