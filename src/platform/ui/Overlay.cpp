/*
 * Paints the outermost canvases and then runs the OnGui handlers over them, all into one painter
 * that is submitted once. Canvases come in through Add; LayOut picks and sorts the outermost ones,
 * and Draw calls it again before painting. The painting may run several times in a frame, because
 * the glyph atlas can turn out to be full only after a pass.
 */
#include "platform/ui/Overlay.h"

#include "platform/graphics/Graphics.h"
#include "platform/ui/drawing/Graphic.h"
#include "platform/ui/drawing/Painter.h"

namespace Platform::UI {
namespace {

// Goes depth first, so children cover their parent and later siblings cover earlier ones. Alpha
// multiplies on the way down (0.5 within 0.5 gives 0.25). Alpha and clip are passed by value, so
// what a branch does to them never reaches its siblings.
void PaintBranch(Painter& painter, Rectangle& rectangle, float alpha, Rect clip) {
    const Rectangle::Companions& with = rectangle.With();
    if (with.Group && with.Group->IsEnabled())
        alpha *= Math::Clamp01(with.Group->Alpha);
    if (alpha <= 0.0f || !rectangle.Owner().IsActive() || rectangle.GetTransform().Scale().y == 0.0f)
        return;

    for (const Ref<Graphic>& graphic : with.Graphics) {
        const Color fade = graphic && graphic->IsEnabled() ? graphic->FadeColor() : Color::Clear;
        if (fade.A <= 0.0f)
            continue;
        painter.BeginGraphic(rectangle.GetTransform(), fade.WithAlpha(fade.A * alpha), clip);
        graphic->Paint(painter, rectangle.Placed());
        painter.EndGraphic();
    }
    // Narrowed only after the rectangle's own graphics are painted: a mask cuts its children, not
    // the graphics beside it.
    if (with.Clip && with.Clip->IsEnabled())
        clip = clip.Intersection(rectangle.ScreenRect());
    for (const Ref<Rectangle>& child : rectangle.Children()) {
        if (child && !clip.IsEmpty())
            PaintBranch(painter, *child, alpha, clip);
    }
}

} // namespace

Vec2 ScreenSize() {
    // At least 1 each way, since the layout divides by ratios made from this size.
    return glm::max(Graphics::DisplaySize(), 1);
}

Overlay::Overlay() {
    Graphics::Get().OnDrawOverlay.Add(this, &Overlay::Draw);
}

Overlay::~Overlay() = default;

void Overlay::Add(Canvas& canvas) {
    m_enabled.push_back(canvas);
}

// The ordered list is used until the next layout, so the canvas has to leave that one too.
void Overlay::Remove(Canvas& canvas) {
    std::erase(m_enabled, &canvas);
    std::erase(m_ordered, &canvas);
}

void Overlay::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Layout)
        LayOut();
}

void Overlay::LayOut() {
    m_ordered.clear();
    for (const Ref<Canvas>& canvas : m_enabled) {
        // A canvas within another drops out, because Of gives the outer one. The upper bound puts
        // equals behind each other: a second canvas of order 0 lands after the first and before
        // one of order 1.
        if (canvas && Canvas::Of(canvas->Owner()) == canvas)
            m_ordered.insert(std::ranges::upper_bound(m_ordered, canvas->SortOrder, {}, &Canvas::SortOrder), canvas);
    }
    for (const Ref<Canvas>& canvas : m_ordered)
        canvas->LayOut();
}

int Overlay::DrawCallCount() const {
    return m_painter ? m_painter->DrawCallCount() : 0;
}

void Overlay::Draw(CommandBuffer& commands) {
    if (!Graphics::Get().Device().Draws())
        return;
    if (!m_painter)
        m_painter = std::make_unique<Painter>();
    LayOut(); // A camera's callback may have changed something since the layout phase.
    PaintCanvases();

    // A full atlas is mostly glyphs that are no longer shown; only if one frame alone fills it does it need to grow.
    GlyphAtlas& glyphs = m_painter->Glyphs();
    if (glyphs.IsFull()) {
        glyphs.Clear();
        PaintCanvases();
    }
    // Ends when a frame fits or the atlas can't grow; in the second case the last painting is
    // submitted as it is.
    while (glyphs.IsFull() && glyphs.Grow())
        PaintCanvases();
    m_painter->Submit(commands);
}

void Overlay::PaintCanvases() {
    m_painter->BeginFrame();
    for (const Ref<Canvas>& canvas : m_ordered)
        PaintBranch(*m_painter, canvas->Root(), 1.0f, Rect::FromMinMax({}, ScreenSize()));
    if (!OnGui.IsEmpty()) {
        m_gui.Begin(*m_painter, ScreenSize());
        OnGui.Raise(m_gui);
    }
}

} // namespace Platform::UI
