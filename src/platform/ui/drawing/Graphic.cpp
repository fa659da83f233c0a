/*
 * Derives the fade colour from the clock whenever it is asked for, so a running fade needs no
 * update.
 */
#include "platform/ui/drawing/Graphic.h"

namespace Platform::UI {

REFLECT(Graphic, Component) {
    FIELD_AS("Color", Tint);
    FIELD(BlocksPointer);
    METHOD(SetColor);
}

Color Graphic::FadeColor() const {
    const auto elapsed = float(Time::PreciseRealNow() - m_fadeStart);
    // A fade of 0 seconds fails this test, so nothing is divided by zero.
    return elapsed < m_fadeSeconds ? Math::Lerp(m_fadeFrom, m_fadeTo, elapsed / m_fadeSeconds) : m_fadeTo;
}

void Graphic::CrossFadeAlpha(float alpha, float seconds) {
    CrossFadeColor(FadeColor().WithAlpha(alpha), seconds);
}

void Graphic::CrossFadeColor(Color color, float seconds, bool withAlpha) {
    // Read before the fields below change, so that a new fade starts from the colour now showing.
    m_fadeFrom = FadeColor();
    m_fadeTo = withAlpha ? color : color.WithAlpha(m_fadeFrom.A);
    m_fadeStart = Time::PreciseRealNow();
    m_fadeSeconds = seconds;
}

} // namespace Platform::UI
