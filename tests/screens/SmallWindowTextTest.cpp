// The menu's screens in the smallest window that the game serves, where every text must still be large enough to read
// and lie inside the window.
#include "platform/graphics/Graphics.h"
#include "platform/graphics/device/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/text/Label.h"
#include "support/game/MenuTest.h"

namespace Orvo::VKZ {
namespace {

/// The smallest em, in the window's pixels, that a text of the menu may be drawn at.
constexpr float SmallestEmPixels = 9.0f;

class SmallWindowTextTest : public MenuTest {
public:
    SmallWindowTextTest() { Runtime::Install<Graphics>(OpenWindow({.Size = {800, 480}, .Offscreen = true})); }

    static bool InMask(const SceneObject& object) {
        for (Ref<SceneObject> parent = object.Parent(); parent; parent = parent->Parent())
            if (parent->GetComponent<UI::Mask>())
                return true;
        return false;
    }
};

TEST_F(SmallWindowTextTest, EveryScreensTextIsLargeEnoughToReadAndInsideTheWindow) {
    const Rect window(0.0f, 0.0f, 800.0f, 480.0f);
    for (const char* address : {"views/menu/main_menu", "views/menu/legal", "views/menu/championship_select",
                                "views/menu/rider", "views/menu/circuit", "views/menu/summary", "views/menu/profile",
                                "views/menu/settings", "views/menu/settings_general", "views/menu/settings_audio",
                                "views/menu/settings_controls", "views/menu/settings_assists", "views/menu/quests",
                                "views/menu/garage", "views/menu/leaderboards", "views/menu/shop"}) {
        SCOPED_TRACE(address);
        const Ref<ViewController> view = Show<ViewController>(address);
        ASSERT_TRUE(view);
        int seen = 0;
        for (const Ref<UI::Label>& label : view->Owner().GetComponentsInChildren<UI::Label>()) {
            if (!label->Owner().IsActive() || label->Text.empty())
                continue;
            UI::Rectangle& rectangle = label->GetRectangle();
            const Rect onScreen = rectangle.ScreenRect();
            if (onScreen.Width <= 0.0f || !onScreen.Overlaps(window))
                continue; // scrolled out of sight, or a row not placed yet
            ++seen;
            const float pixels = label->DrawnEmSize() * onScreen.Height / rectangle.LocalRect().Height;
            EXPECT_GE(pixels, SmallestEmPixels) << label->Describe() << " \"" << label->Text << "\"";
            // What a list scrolls or a pager slides out of its mask is hidden, and meant to be.
            if (!InMask(label->Owner()))
                EXPECT_EQ(onScreen.Intersection(window), onScreen) << label->Describe() << " \"" << label->Text << "\"";
        }
        EXPECT_GT(seen, 0);
        Hud->DestroyView(view);
        RunSeconds(0.2);
    }
}

} // namespace
} // namespace Orvo::VKZ
