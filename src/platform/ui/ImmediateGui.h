// Drawing by code, frame after frame, over the canvases: for developers' overlays and the like, which have no objects
// of their own. A handler on Overlay::OnGui runs in each frame's GUI pass and draws with the calls below.
//
// Positions are in the pixels of a 1920 x 1080 screen, from its top left corner downwards. That screen is scaled to
// fit the window whole and centred in it, so a window of another shape has room to spare at two sides, as a canvas
// that expands has. Once a frame like the last has been drawn, drawing allocates nothing.
#pragma once

#include "platform/graphics/Texture.h"
#include "platform/math/Bounds.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Platform::UI {

class Label;
class Painter;

class ImmediateGui {
public:
    static constexpr Vec2 ReferenceSize{1920.0f, 1080.0f};

    /// Where the reference screen lies in a window.
    struct Fit {
        float Scale = 1.0f; ///< The window's pixels for each reference pixel.
        Vec2 Origin;        ///< Its bottom left corner, in the window's pixels from the window's bottom left corner.
    };
    static Fit FitInto(Vec2 windowSize);
    /// A rectangle of the reference screen, in the window's pixels from the window's bottom left corner.
    static Rect ToWindow(const Rect& rect, Vec2 windowSize);

    ImmediateGui();
    ~ImmediateGui();

    /// Stretched over the rectangle. An empty rectangle or no texture draws nothing.
    void DrawTexture(const Rect& rect, const Asset<Texture>& texture, Color tint = Color::White);
    /// One line, shrunk when it is too wide; centred in the rectangle, or else at its top left. Markup is shown as is.
    void Label(const Rect& rect, std::string_view text, float fontSize, bool centred, Color color = Color::White);
    /// A plate with the text centred on it. True in the frame in which the left mouse button went down over it.
    bool Button(const Rect& rect, std::string_view text, float fontSize);

    /// The overlay's: starts a frame's drawing, which goes to `painter` until the next call.
    void Begin(Painter& painter, Vec2 windowSize);

private:
    /// In the painter's terms: reference pixels from the bottom left corner upwards.
    Rect Local(const Rect& rect) const;

    Painter* m_painter = nullptr;
    Fit m_fit;
    Rect m_window;
    std::vector<std::shared_ptr<UI::Label>> m_labels; ///< One for each call of a frame, which keeps its shaping.
    size_t m_labelsUsed = 0;
};

} // namespace Platform::UI
