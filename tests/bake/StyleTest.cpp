/*
 * Puts the shared interface templates on a canvas with an event system and runs frames, to show
 * that they load and that keys reach a button.
 */
#include "platform/input/Input.h"
#include "platform/ui/controls/EventSystem.h"
#include "support/RuntimeTest.h"

namespace Platform::UI {
namespace {

using StyleTest = RuntimeTest;

TEST_F(StyleTest, EverySharedTemplateRunsOnTheBakedFontsAndSprites) {
    const Ref<SceneObject> canvas = Spawn("{base: ui/canvas, EventSystem: {}}");
    for (const std::string& file : Assets().ListFiles()) {
        if (std::filesystem::path(file).parent_path() != "ui")
            continue;
        if (const Asset<Template> shared = Assets().Load(file).As<Template>())
            shared->Instantiate(canvas);
    }
    // More than one child shows that the loop found templates to try.
    EXPECT_GT(canvas->ChildCount(), 1);
    RunFrames(2);
}

TEST_F(StyleTest, AButtonAddedToAScreenIsReachedByTheKeys) {
    Spawn("{base: ui/canvas, EventSystem: {}, children: {Page: {base: ui/screen, children: {Footer/Go: {base: "
          "ui/button}}}}}");
    // The tap is scripted first, and the frames that follow act on it.
    Input::Script().Tap(Key::Down);
    RunFrames();
    EXPECT_EQ(EventSystem::Current()->Selected()->Name(), "Go");
}

} // namespace
} // namespace Platform::UI
