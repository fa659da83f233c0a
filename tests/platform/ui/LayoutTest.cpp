/*
 * Spawns small scenes from flow maps, runs frames and compares the screen rectangles that come
 * out. Rectangles are measured from the bottom left corner upwards, and the expected numbers rest
 * on a screen of 1280 x 720. Later tests change live objects and run frames before they read the
 * result.
 */
#include "platform/ui/UiTest.h"
#include "platform/ui/text/Label.h"

namespace Platform::UI {
namespace {

using LayoutTest = UiTest;

TEST_F(LayoutTest, ARectanglePlacesItselfInItsParent) {
    // Margin runs left, top, right, bottom: fill leaves 1280 - 10 - 30 = 1240. In the last case
    // the pivot sits at 25% of 1280 = 320, and the width of 320 reaches back to 0.
    const std::pair<const char*, Rect> cases[] = {
        {"{}", {0, 0, 1280, 720}},
        {"{Size: [100, 50]}", {590, 335, 100, 50}},
        {"{Anchor: TopLeft, At: [10, -20], Size: [100, 50]}", {10, 650, 100, 50}},
        {"{Anchor: Bottom, Size: [fill, 50], Margin: [10, 0, 30, 5]}", {10, 5, 1240, 50}},
        {"{Anchor: [0.25, 0], Pivot: BottomRight, Size: [25%, 50%]}", {0, 0, 320, 360}},
    };
    for (const auto& [geometry, expected] : cases) {
        Show(fmt::format("A: {{Rectangle: {0}}}", geometry));
        EXPECT_EQ(RectOf("A"), expected) << geometry;
    }
    // An unknown word must throw while spawning, not fall back to a default.
    for (const char* bad :
         {"{Rectangle: {Size: [wide, 1]}}", "{Rectangle: {Anchor: Middle}}", "{Image: {Color: Nope}}"})
        EXPECT_THROW(Spawn(bad), DataError) << bad;
}

TEST_F(LayoutTest, RowsShareWhatIsLeftAndGridsFillRowByRow) {
    Show(R"(Row: {Rectangle: {Anchor: BottomLeft, Size: [420, 60]}, Row: {Padding: 10, Spacing: 10}, children: {
                A: {Rectangle: {Size: [50, 20], Anchor: Top}}, B: {}, C: {Rectangle: {Size: [25%, fill]}}}},
            Grid: {Rectangle: {Anchor: BottomLeft, Size: [210, fit]}, GridLayout: {Columns: 2, Spacing: 10}, children: {
                A: {Rectangle: {Size: [fill, 30]}}, B: {}, C: {}}})");
    EXPECT_EQ(RectOf("Row/A"), Rect(10, 30, 50, 20));
    // Padding leaves 400 x 40 and C's 25% is of that 400, so B gets 400 - 50 - 100 - 2 x 10 = 230.
    EXPECT_EQ(RectOf("Row/B"), Rect(70, 10, 230, 40));
    EXPECT_EQ(RectOf("Row/C"), Rect(310, 10, 100, 40));
    // A's 30 sets the row height; two rows and the gap fit 70, so the first row starts at 40.
    EXPECT_EQ(RectOf("Grid/B"), Rect(110, 40, 100, 30));
    EXPECT_EQ(RectOf("Grid/C"), Rect(0, 0, 100, 30));
}

TEST_F(LayoutTest, AFittedColumnFollowsItsTextAndChildrenAndOtherwiseRests) {
    Show(R"(Box: {Rectangle: {Anchor: Top, Size: [120, fit]}, Column: {Padding: 5, Spacing: 10}, children: {
                Text: {Rectangle: {Size: [fill, fit]}, Label: {Text: word, Wrap: true}},
                Clock: {Rectangle: {Size: [fill, 40]}, Label: {}}}})");
    // Padding 2 x 5, one text line of 20 x 1.5 = 30, spacing 10 and the clock's 40.
    EXPECT_EQ(RectOf("Box").Height, 90.0f);
    At<Label>("Box/Text").SetText("several longer phrases");
    RunFrames();
    // Each word now has its own line, which adds 2 x 30.
    EXPECT_EQ(RectOf("Box").Height, 150.0f);
    Root->FindChild("Box/Clock")->SetSiblingIndex(0);
    RunFrames();
    EXPECT_EQ(RectOf("Box/Clock").Max().y, 715.0f);

    // Neither new text in a label of fixed size nor moving the whole column may cost another
    // layout.
    const int layouts = Root->GetComponent<Canvas>()->LayoutCount();
    At<Label>("Box/Clock").SetText("1:23.456");
    At<Rectangle>("Box").SetAnchoredPosition({0, -20});
    RunFrames(3);
    EXPECT_EQ(Root->GetComponent<Canvas>()->LayoutCount(), layouts);

    Root->FindChild("Box/Text")->Destroy();
    RunFrames(2);
    // The spacing goes with the text: 5 + 40 + 5 = 50, hanging from 720 - 20 = 700.
    EXPECT_EQ(RectOf("Box"), Rect(580, 650, 120, 50));
}

TEST_F(LayoutTest, WorldSpaceIsPixelsAndMovingTheTransformMovesTheRectangle) {
    Root = Spawn(R"({Canvas: {}, CanvasScaler: {ReferenceResolution: [640, 100]},
                     children: {A: {Rectangle: {Anchor: BottomLeft, Size: [50, 20]}}}})");
    Rectangle& rectangle = At<Rectangle>("A");
    // The scale is 1280 / 640 = 2, taken from the width.
    EXPECT_EQ(rectangle.ScreenRect(), Rect(0, 0, 100, 40));
    rectangle.GetTransform().SetPosition({200, 100, 0});
    RunFrames(2);
    EXPECT_EQ(rectangle.AnchoredPosition(), Vec2(100, 50));
    // (225 - 200) / 100 = 0.25, while 999 lies above the top edge at 140 and is clamped to 1.
    EXPECT_EQ(rectangle.NormalizedPoint(rectangle.ScreenToLocal({225, 999})), Vec2(0.25f, 1.0f));
}

} // namespace
} // namespace Platform::UI
