/*
 * Paints a closed shape as a fan of triangles about the middle of its rectangle, with corners that
 * other code can also ask for through the same function.
 */
#include "platform/ui/drawing/PolygonGraphic.h"

#include "platform/ui/drawing/Painter.h"

namespace Platform::UI {

REFLECT(PolygonGraphic, Graphic) {
    FIELD(Distances);
}

Vec2 PolygonGraphic::VertexPosition(size_t index, Vec2 size) const {
    // This also catches an empty list, so the division by its size below never meets zero.
    if (index >= Distances.size())
        return {};
    // In a size of 200 by 100, a distance of 0.5 gives a radius of 25.
    const float radius = 0.5f * std::min(size.x, size.y) * std::max(Distances[index], 0.0f);
    const float angle = 2.0f * Math::Pi * float(index) / float(Distances.size());
    return {radius * std::sin(angle), radius * std::cos(angle)};
}

void PolygonGraphic::Paint(Painter& painter, const Rect& rect) {
    if (Distances.size() < 3 || rect.IsEmpty())
        return;
    painter.UsePlainColor();
    const Color tint = Tint;
    const Vec2 middle = rect.Center();
    const auto point = [&](Vec2 local) { return PaintPoint{painter.ToScreen(local), {}, tint}; };
    for (size_t i = 0; i < Distances.size(); ++i) {
        const Vec2 from = middle + VertexPosition(i, rect.Size());
        // The index wraps, so the last triangle closes the shape at vertex 0.
        const Vec2 to = middle + VertexPosition((i + 1) % Distances.size(), rect.Size());
        painter.AddPolygon(std::array{point(middle), point(from), point(to)});
    }
}

} // namespace Platform::UI
