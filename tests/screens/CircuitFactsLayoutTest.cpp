// A circuit's figures in the windows of the three screens that the game is looked at on: each caption over its figure
// stands on one line, so that the figures of a row read alike.
#include "platform/graphics/Graphics.h"
#include "platform/graphics/device/Window.h"
#include "platform/ui/layout/Rectangle.h"
#include "platform/ui/text/Label.h"
#include "support/game/MenuTest.h"

namespace Orvo::VKZ {
namespace {

class CircuitFactsLayoutTest : public MenuTest, public testing::WithParamInterface<Vec2i> {
public:
    CircuitFactsLayoutTest() { Runtime::Install<Graphics>(OpenWindow({.Size = GetParam(), .Offscreen = true})); }
};

TEST_P(CircuitFactsLayoutTest, EveryFiguresCaptionStandsOnOneLine) {
    for (const char* address : {"views/menu/circuit", "views/menu/summary"}) {
        SCOPED_TRACE(address);
        const Ref<ViewController> view = Show<ViewController>(address);
        ASSERT_TRUE(view);
        int seen = 0;
        for (const Ref<UI::Label>& label : view->Owner().GetComponentsInChildren<UI::Label>()) {
            const Ref<SceneObject> figure = label->Owner().Parent();
            if (label->Owner().Name() != "Caption" || !figure || !figure->Parent() ||
                figure->Parent()->Name() != "Figures" || !label->Owner().IsActive() || label->Text.empty())
                continue;
            ++seen;
            const float width = label->GetRectangle().LocalRect().Width;
            EXPECT_EQ(label->NaturalSize(width).y, label->NaturalSize(1.0e6f).y)
                << "\"" << label->Text << "\" wraps in " << width << " needing " << label->NaturalSize(1.0e6f).x;
        }
        EXPECT_GE(seen, 4);
        Hud->DestroyView(view);
        RunSeconds(0.2);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, CircuitFactsLayoutTest,
                         testing::Values(Vec2i(800, 480), Vec2i(1280, 720), Vec2i(3072, 1728)),
                         [](const testing::TestParamInfo<Vec2i>& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

} // namespace
} // namespace Orvo::VKZ
