/*
 * Draws small screens into an offscreen window and judges them by their pixels. A test shows its
 * children over a black ground, then captures a frame or takes the box around whatever came out
 * red, which the black keeps clear of the ground itself. Pixel rows count from the bottom, as the
 * rectangles do.
 */
#include "platform/graphics/Graphics.h"
#include "platform/graphics/device/Window.h"
#include "platform/ui/UiTest.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/text/Label.h"

namespace Platform::UI {
namespace {

/// A window of 100 x 100 pixels.
class DrawingTest : public UiTest {
public:
    DrawingTest() { Runtime::Install<Graphics>(OpenWindow({.Size = {100, 100}, .Offscreen = true})); }

    void ShowOnBlack(std::string_view children) {
        Show(fmt::format("Ground: {{Image: {{Color: '#000'}}}}, {0}", children));
    }

    Platform::Image Capture() {
        Platform::Image frame;
        // The callback fills the local frame while RunFrames runs, so the frame must be over
        // before the return.
        Graphics::Get().CaptureNextFrame([&](const Platform::Image& image) { frame = image; });
        RunFrames();
        return frame;
    }

    /// The box around the pixels with any red in them.
    Rect Inked() {
        const Platform::Image frame = Capture();
        // Starts inside out, so the first red pixel sets both corners; with none the box stays
        // inverted.
        Vec2 min(Math::Infinity), max(0.0f);
        for (int y = 0; y < frame.Height; ++y) {
            for (int x = 0; x < frame.Width; ++x) {
                if (frame.At(x, y).R > 0.3f) {
                    min = glm::min(min, Vec2(x, y));
                    // Takes the pixel's far edge, so red from 30 to 69 gives a width of 40.
                    max = glm::max(max, Vec2(x, y) + 1.0f);
                }
            }
        }
        return Rect::FromMinMax(min, max);
    }
};

TEST_F(DrawingTest, AScrollViewShowsOnlyWhatIsInItsViewport) {
    ShowOnBlack(
        R"(List: {Rectangle: {Size: [40, 40]}, Mask: {}, CanvasGroup: {Alpha: 0.5}, ScrollView: {Content: ./Items},
        children: {Items: {Rectangle: {Anchor: Top, At: [0, 40], Size: [80, 100]}, Column: {}, children: {
            A: {Image: {Color: '#F00'}}, B: {Image: {Color: '#FF0'}}}}}})");
    // The list fills 30 to 70 of the window. Its content, raised by 40, spans 10 to 110 in height,
    // so the two rows meet at 60: red above, yellow below, at half alpha.
    EXPECT_EQ(Inked(), Rect(30, 30, 40, 40));
    const Platform::Image frame = Capture();
    EXPECT_EQ(frame.At(50, 60).G, 0.0f);
    EXPECT_NEAR(frame.At(50, 59).G, 0.5f, 0.01f);
}

TEST_F(DrawingTest, FillsShowTheirShare) {
    ShowOnBlack("A: {Image: {FillAmount: 0.25}}");
    const std::pair<FillMethod, Rect> cases[] = {
        {FillMethod::Rightward, {0, 0, 25, 100}},  {FillMethod::Leftward, {75, 0, 25, 100}},
        {FillMethod::Upward, {0, 0, 100, 25}},     {FillMethod::Downward, {0, 75, 100, 25}},
        {FillMethod::Clockwise, {50, 50, 50, 50}}, {FillMethod::Anticlockwise, {0, 50, 50, 50}}};
    for (const auto& [method, expected] : cases) {
        At<Image>("A").Fill = method;
        EXPECT_EQ(Inked(), expected) << EnumName(method);
    }
    // Anticlockwise, the last case, is still set: three quarters, counted from the top, leave only
    // the upper right empty.
    At<Image>("A").SetFillAmount(0.75f);
    const Platform::Image frame = Capture();
    EXPECT_EQ(frame.At(75, 25).R, 1.0f);
    EXPECT_EQ(frame.At(75, 75).R, 0.0f);
}

TEST_F(DrawingTest, BordersKeepTheirSizeAndRepeatedSpritesShareADrawCall) {
    ShowOnBlack(
        R"(Rows: {Column: {}, children: {A: &row {Image: {Border: 4, Density: 1}, Label: {Text: x, Color: '#0F0'}},
                                                 B: *row, C: *row, D: *row}})");
    Platform::Image picture(12, 12, Color::Blue);
    for (int y = 0; y < 12; ++y) {
        for (int x = 8; x < 12; ++x)
            picture.Set(x, y, Color::Red);
    }
    const Asset<Texture> sprite = MakeAsset<Texture>(picture);
    sprite->Filter = FilterMode::Point;
    for (const Ref<Image>& image : Root->FindChild("Rows")->GetComponentsInChildren<Image>())
        image->SetSprite(sprite);
    // The red columns are the picture's right border, so they stay 4 pixels wide instead of
    // stretching to a third of the row.
    EXPECT_EQ(Inked(), Rect(96, 0, 4, 100));
    // Nine graphics, the ground, four pictures and four labels, take three calls.
    EXPECT_EQ(Runtime::Use<Overlay>().DrawCallCount(), 3);
}

TEST_F(DrawingTest, APictureDrawnSmallShowsTheMeanOfItsTexels) {
    ShowOnBlack("A: {Rectangle: {Size: [4, 4]}, Image: {}}");
    Platform::Image picture(64, 64, Color::Blue);
    for (int y = 0; y < 64; ++y)
        for (int x = y % 2; x < 64; x += 2)
            picture.Set(x, y, Color::Red);
    // Each pixel drawn covers 16 x 16 texels, half of them red; sampling only a few could give a
    // single colour.
    At<Image>("A").SetSprite(MakeAsset<Texture>(picture));
    const Color seen = Capture().At(50, 50);
    EXPECT_NEAR(seen.R, 0.5f, 0.02f);
    EXPECT_NEAR(seen.B, 0.5f, 0.02f);
}

TEST_F(DrawingTest, TextIsCentredOnItsCapitalsAndShrinksToFit) {
    ShowOnBlack("A: {Label: {Text: H, Size: 40, Align: Center}}");
    const Rect letter = Inked();
    EXPECT_NEAR(letter.Height, 29.0f, 1.0f);
    EXPECT_LT(Math::Distance(letter.Center(), Vec2(50.0f)), 1.5f);

    // Ten letters at size 40 need far more than the 60 pixels that the padding leaves.
    At<Label>("A").SetText("HHHHHHHHHH");
    At<Label>("A").Padding = {20, 0, 20, 0};
    EXPECT_NEAR(Inked().Width, 60.0f, 2.0f);
}

TEST_F(DrawingTest, TheAtlasGrowsForAFrameThatOverfillsIt) {
    // The first label lies outside the window, but its large letters still take room in the atlas.
    // H is not among them, so it needs room of its own in the same frame; its crossbar covers the
    // middle pixel.
    ShowOnBlack(
        R"(Unseen: {Rectangle: {Size: [20000, 500], At: [0, 2000]}, Label: {Text: ABCDEFGKMNOPQRSUVWXZ, Size: 500}},
                   Last: {Rectangle: {Size: [500, 500]}, Label: {Text: H, Size: 500, Align: Center}})");
    EXPECT_EQ(Capture().At(50, 50), Color::White);
}

TEST_F(DrawingTest, ARunningNumberAllocatesNothing) {
    ShowOnBlack("A: {Image: {Slant: 0.2}, Label: {}, Button: {}}");
    const auto count = [this] {
        for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
            // Below 5 the first character is a zero-width space, so the number of visible digits
            // changes too.
            At<Label>("A").SetCharacters(std::array{digit < u'5' ? u'\u200B' : digit, digit, digit});
            RunFrames();
        }
    };
    // The first round meets each digit anew and may allocate; the second must not.
    count();
    const size_t before = AllocationCount();
    count();
    EXPECT_EQ(AllocationCount(), before);
}

} // namespace
} // namespace Platform::UI
