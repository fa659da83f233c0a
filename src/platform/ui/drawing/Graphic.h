// Something drawn in its object's rectangle. An object may have several: they are drawn in their order, and then its
// children are.
#pragma once

#include "platform/ui/Theme.h"
#include "platform/ui/layout/Rectangle.h"

namespace Platform::UI {

class Painter;

class Graphic : public Component {
public:
    Color GetColor() const { return Tint; }
    void SetColor(Color color) { Tint = color; }

    /// A second colour that multiplies the graphic's own. It moves in real time, at once for 0 seconds, and a new fade
    /// takes over from the one before.
    Color FadeColor() const;
    void CrossFadeAlpha(float alpha, float seconds);
    void CrossFadeColor(Color color, float seconds, bool withAlpha = true);

    Rectangle& GetRectangle() const { return Rectangle::Of(Owner()); }

    /// What a rectangle that fits it needs: the width when nothing limits it, and the height at the given width.
    virtual Vec2 NaturalSize(float /*width*/) { return {}; }
    /// Whether a point within the rectangle is on the graphic.
    virtual bool Covers(const Rect& /*rect*/, Vec2 /*localPoint*/) const { return true; }
    virtual void Paint(Painter& painter, const Rect& rect) = 0;

    ThemeColor Tint; ///< `Color` in data.
    bool BlocksPointer = true;

private:
    Color m_fadeFrom = Color::White;
    Color m_fadeTo = Color::White;
    double m_fadeStart = 0.0;
    float m_fadeSeconds = 0.0f;
};

} // namespace Platform::UI
