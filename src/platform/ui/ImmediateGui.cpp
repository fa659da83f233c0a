/*
 * Turns drawing calls in the reference screen's coordinates into the painter's graphics, with the
 * scale and origin that Begin works out. Begin has to come before a frame's drawing, since it also
 * starts the pool of labels from the front again; until a painter is set, the drawing calls return
 * without effect. Local flips a rectangle for the painter, while ToWindow flips and scales one to
 * test it against the pointer.
 */
#include "platform/ui/ImmediateGui.h"

#include "platform/input/Input.h"
#include "platform/ui/drawing/Painter.h"
#include "platform/ui/drawing/Plate.h"
#include "platform/ui/text/Label.h"

namespace Platform::UI {

// The smaller ratio wins, so that the whole screen fits: a window of 1600 x 1200 gives a scale of
// 0.833 and the origin (0, 150), half of the 300 rows left over.
ImmediateGui::Fit ImmediateGui::FitInto(Vec2 windowSize) {
    const float scale = std::min(windowSize.x / ReferenceSize.x, windowSize.y / ReferenceSize.y);
    return {.Scale = scale, .Origin = 0.5f * (windowSize - scale * ReferenceSize)};
}

Rect ImmediateGui::ToWindow(const Rect& rect, Vec2 windowSize) {
    const Fit fit = FitInto(windowSize);
    // Y runs downwards in the reference screen and upwards in the window: a rectangle at Y 0 with
    // a height of 100 has its bottom edge at 980 before scaling.
    const Vec2 min = fit.Origin + fit.Scale * Vec2(rect.X, ReferenceSize.y - rect.Y - rect.Height);
    return {min.x, min.y, fit.Scale * rect.Width, fit.Scale * rect.Height};
}

ImmediateGui::ImmediateGui() = default;
ImmediateGui::~ImmediateGui() = default;

void ImmediateGui::Begin(Painter& painter, Vec2 windowSize) {
    m_painter = &painter;
    m_fit = FitInto(windowSize);
    m_window = Rect::FromMinMax({}, windowSize);
    m_labelsUsed = 0;
}

Rect ImmediateGui::Local(const Rect& rect) const {
    return {rect.X, ReferenceSize.y - rect.Y - rect.Height, rect.Width, rect.Height};
}

void ImmediateGui::DrawTexture(const Rect& rect, const Asset<Texture>& texture, Color tint) {
    if (!m_painter || !texture || rect.IsEmpty())
        return;
    Painter& painter = *m_painter;
    painter.BeginGraphic(m_fit.Origin, m_fit.Scale, Color::White, m_window);
    painter.UseTexture(texture, nullptr);
    // On whole pixels, and never thinner than one, as the toolkit's own images are.
    const Rect local = Local(rect);
    const Vec2 min = painter.Snap(local.Min());
    // One window pixel in reference pixels: at a scale of 0.5 it is 2 of them.
    const Vec2 max = glm::max(painter.Snap(local.Max()), min + 1.0f / painter.Scale());
    Plate{.Area = Rect::FromMinMax(min, max), .Uv = {0.0f, 0.0f, 1.0f, 1.0f}, .From = tint, .To = tint}.PaintSolid(
        painter);
    painter.EndGraphic();
}

void ImmediateGui::Label(const Rect& rect, std::string_view text, float fontSize, bool centred, Color color) {
    if (!m_painter || text.empty() || rect.IsEmpty())
        return;
    // The nth call of a frame gets the nth label, so the pool grows only when a frame makes more
    // calls than any before it.
    if (m_labelsUsed == m_labels.size()) {
        m_labels.push_back(std::make_shared<UI::Label>());
        m_labels.back()->Markup = false;
    }
    UI::Label& label = *m_labels[m_labelsUsed++];
    label.SetText(text);
    label.Size = fontSize;
    label.Align = centred ? Spot{{0.5f, 0.5f}} : Spot{{0.0f, 1.0f}};
    label.Tint = color;
    m_painter->BeginGraphic(m_fit.Origin, m_fit.Scale, Color::White, m_window);
    label.Paint(*m_painter, Local(rect));
    m_painter->EndGraphic();
}

bool ImmediateGui::Button(const Rect& rect, std::string_view text, float fontSize) {
    DrawTexture(rect, Texture::White(), Color(0.2f, 0.2f, 0.2f, 0.8f));
    Label(rect, text, fontSize, true);
    // The press is tested apart from the drawing, so a button without a text still answers.
    return Input::Pressed(MouseButton::Left) && ToWindow(rect, m_window.Size()).Contains(Input::MousePosition());
}

} // namespace Platform::UI
