// The settings' full-screen toggle against a window that can go full screen, and against no window at all.
#include "platform/graphics/Graphics.h"
#include "platform/graphics/device/RecordingDevice.h"
#include "screens/widgets/SettingWidgets.h"
#include "support/RuntimeTest.h"

namespace Orvo::VKZ {
namespace {

// Tests a settings toggle against a device that accepts every full-screen switch and remembers it,
// and against a plain NullDevice. Each test installs its Graphics before it spawns the toggle,
// then works the toggle from code and compares it with the device.
class WindowDevice final : public NullDevice {
public:
    bool SetFullscreen(bool fullscreen) override {
        Fullscreen = fullscreen;
        return true;
    }
    bool IsFullscreen() const override { return Fullscreen; }

    bool Fullscreen = false;
};

class FullscreenToggleTest : public RuntimeTest {
public:
    Ref<FullscreenToggle> SpawnToggle() {
        return Spawn<FullscreenToggle>("Rectangle: {}\nToggle: {OnChange: [{target: ., call: OnValueChange}]}\n"
                                       "FullscreenToggle: {ToggleReference: .}");
    }
};

TEST_F(FullscreenToggleTest, TheToggleSwitchesTheWindowAndFollowsItWhenItIsSwitchedElsewhere) {
    auto device = std::make_unique<WindowDevice>();
    // Taken before the move, which empties the pointer; the test still needs the device to read
    // and change its state.
    WindowDevice& window = *device;
    Runtime::Install<Graphics>(std::move(device));
    const Ref<FullscreenToggle> toggle = SpawnToggle();
    RunFrames();
    EXPECT_FALSE(toggle->ToggleReference->IsOn);

    toggle->ToggleReference->SetIsOn(true);
    EXPECT_TRUE(window.Fullscreen);
    // Written past SetFullscreen, so the toggle can learn of it only by looking at the device in
    // the frames that follow.
    window.Fullscreen = false; // F11, while the screen is open
    RunFrames();
    EXPECT_FALSE(toggle->ToggleReference->IsOn);
    EXPECT_FALSE(window.Fullscreen) << "following the window must not switch it again";
}

TEST_F(FullscreenToggleTest, WithoutAWindowTheToggleStaysOffAndSaysSo) {
    Runtime::Install<Graphics>(std::make_unique<NullDevice>());
    const Ref<FullscreenToggle> toggle = SpawnToggle();
    toggle->ToggleReference->SetIsOn(true);
    EXPECT_FALSE(toggle->ToggleReference->IsOn);
    // Exactly one: the toggle's own return to off must not count as a second refused switch.
    EXPECT_EQ(TakeWarnings("the window cannot go full screen"), 1);
}

} // namespace
} // namespace Orvo::VKZ
