#include "platform/graphics/Graphics.h"
#include "platform/graphics/device/Window.h"
#include "platform/input/ScriptedInputDevice.h"
#include "platform/ui/UiTest.h"

namespace Platform::UI {
namespace {

TEST(ImmediateGuiFit, TheReferenceScreenFillsTheWindowWholeAndCentred) {
    const Rect box{960.0f, 100.0f, 200.0f, 40.0f}; // from the top left corner downwards
    const std::pair<Vec2, Rect> cases[] = {
        {{1920, 1080}, {960, 940, 200, 40}}, // the painter counts from the bottom left corner upwards
        {{960, 540}, {480, 470, 100, 20}},
        {{960, 720}, {480, 560, 100, 20}},    // taller: room above and below
        {{2880, 1080}, {1440, 940, 200, 40}}, // wider: room at the sides
    };
    for (const auto& [window, expected] : cases)
        EXPECT_EQ(ImmediateGui::ToWindow(box, window), expected) << window.x << " x " << window.y;
}

/// A window of 480 x 360 pixels: a quarter of the reference, with 45 pixels to spare above and below.
class ImmediateGuiTest : public UiTest {
public:
    ImmediateGuiTest() {
        Runtime::Install<Graphics>(OpenWindow({.Size = {480, 360}, .Offscreen = true}));
        Show("Ground: {Image: {Color: '#000'}}");
    }

    Platform::Image Capture() {
        Platform::Image frame;
        Graphics::Get().CaptureNextFrame([&](const Platform::Image& image) { frame = image; });
        RunFrames();
        return frame;
    }

    /// The box around the pixels in which a channel is above half, counted from the top left corner downwards.
    Rect Inked(int channel) {
        const Platform::Image frame = Capture();
        Vec2 min(Math::Infinity), max(0.0f);
        for (int y = 0; y < frame.Height; ++y) {
            for (int x = 0; x < frame.Width; ++x) {
                const Color pixel = frame.At(x, y);
                if (std::array{pixel.R, pixel.G, pixel.B}[channel] > 0.5f) {
                    min = glm::min(min, Vec2(x, frame.Height - 1 - y));
                    max = glm::max(max, Vec2(x, frame.Height - 1 - y) + 1.0f);
                }
            }
        }
        return Rect::FromMinMax(min, max);
    }

    static Asset<Texture> Pixel(Color color) { return MakeAsset<Texture>(Platform::Image(1, 1, color)); }
};

TEST_F(ImmediateGuiTest, HandlersDrawTexturesAndTextInReferencePixelsEachFrameUntilTheyGo) {
    const Asset<Texture> red = Pixel(Color::Red);
    std::string text = "H";
    Runtime::Use<Overlay>().OnGui.Add(Root.Get(), [&](ImmediateGui& gui) {
        gui.DrawTexture({960, 100, 200, 40}, red);
        gui.DrawTexture({0, 0, 40, 0}, red); // empty
        gui.Label({0, 400, 1920, 200}, text, 160, true, Color::Green);
        gui.Label({0, 800, 800, 200}, text, 160, false, Color::Blue);
    });
    EXPECT_EQ(Inked(0), Rect(240, 70, 50, 10));

    const Rect centred = Inked(1);
    EXPECT_NEAR(centred.Height, 29.0f, 1.5f) << "a capital of 40 pixels to the em";
    EXPECT_LT(Math::Distance(centred.Center(), Vec2(240, 45 + 125)), 1.5f);
    const Rect atTopLeft = Inked(2);
    EXPECT_LT(atTopLeft.X, 5.0f);
    EXPECT_NEAR(atTopLeft.Y, 45 + 200 + (60 - 29) / 2, 2.0f) << "in the middle of a first line of 1.5 ems";

    // Text that changes from frame to frame allocates nothing once it has been as long.
    const auto count = [&] {
        for (const char* shown : {"Turning Left", "Straight", "Turning Right"}) {
            text = shown;
            RunFrames();
        }
    };
    count();
    const size_t before = AllocationCount();
    count();
    EXPECT_EQ(AllocationCount(), before);

    Runtime::Use<Overlay>().OnGui.RemoveAll(Root.Get());
    EXPECT_TRUE(Inked(0).IsEmpty());
}

TEST_F(ImmediateGuiTest, AButtonIsPressedByAClickOverItOnly) {
    int presses = 0;
    Runtime::Use<Overlay>().OnGui.Add(
        Root.Get(), [&](ImmediateGui& gui) { presses += gui.Button({960, 100, 200, 40}, "Clear Log", 20); });
    const Rect text = Inked(0); // white on a dark plate
    EXPECT_FALSE(text.IsEmpty());
    EXPECT_GE(text.X, 240.0f);
    EXPECT_LE(text.X + text.Width, 290.0f);
    // In the window's pixels from its bottom left corner: the button's plate is 240 to 290 by 280 to 290.
    for (const Vec2& point : {Vec2(230, 285), Vec2(250, 275), Vec2(265, 285)}) {
        Input::Script().Click(point);
        RunFrames(2);
    }
    EXPECT_EQ(presses, 1);
}

} // namespace
} // namespace Platform::UI
