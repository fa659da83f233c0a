// A filled star of straight edges about the middle of its rectangle, such as a radar chart. Vertex i lies on the ray
// at i of Distances.size() turns clockwise from straight up, at Distances[i] of the way from the middle to the
// rectangle's inscribed circle. It is filled from the middle, so it need not be convex.
#pragma once

#include "platform/ui/drawing/Graphic.h"

#include <vector>

namespace Platform::UI {

class PolygonGraphic final : public Graphic {
public:
    /// Negative distances count as 0.
    void SetDistances(std::vector<float> distances) { Distances = std::move(distances); }
    size_t VertexCount() const { return Distances.size(); }
    /// From the middle of a rectangle of that size, in its units; the middle itself for an index past the last.
    Vec2 VertexPosition(size_t index, Vec2 size) const;

    void Paint(Painter& painter, const Rect& rect) override;

    std::vector<float> Distances{1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace Platform::UI
