// A canvas of one unit to the pixel with an event system, and a theme that needs nothing from the bake.
#pragma once

#include "platform/input/Input.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/controls/EventSystem.h"
#include "support/RuntimeTest.h"

namespace Platform::UI {

class UiTest : public RuntimeTest {
public:
    UiTest() {
        Assets().Mount(std::make_shared<FolderSource>("/usr/share/fonts/opentype/inter"));
        WriteFile("ui/type.yaml",
                  "{class: TextStyle, assets: {Body: {Face: Inter-Bold.otf, Size: 20, LineHeight: 1.5}}}");
    }

    /// `children` is the inside of a flow map.
    void Show(std::string_view children) {
        Root = Spawn(fmt::format("{{Canvas: {{}}, EventSystem: {{}}, children: {{{0}}}}}", children));
        RunFrames();
    }

    template<class T>
    T& At(std::string_view path) const {
        return *Root->FindChild(path)->GetComponent<T>();
    }
    Rect RectOf(std::string_view path) const { return At<Rectangle>(path).ScreenRect(); }

    Ref<SceneObject> Root;
};

} // namespace Platform::UI

namespace Platform {

inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << fmt::format("({0}, {1}) {2} x {3}", rect.X, rect.Y, rect.Width, rect.Height);
}

} // namespace Platform
