// Smooth-edged painting on an Image. Coordinates are pixels from the bottom left; colours are blended by their alpha.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/Image.h"
#include "platform/math/Bounds.h"

#include <functional>
#include <span>

namespace Orvo::Bake {

float DistanceToSegment(Vec2 point, Vec2 from, Vec2 to);

class Canvas {
public:
    Canvas(int width, int height, Color background = Color::Clear) : Picture(width, height, background) {}

    Rect Area() const { return {0.0f, 0.0f, static_cast<float>(Picture.Width), static_cast<float>(Picture.Height)}; }

    /// Does nothing outside the picture.
    void Blend(int x, int y, Color color);
    /// Asks for the colour at the centre of each pixel of the area.
    void Paint(Rect area, const std::function<Color(Vec2)>& colorAt);
    /// Fills a shape that lies within the area and is given as the distance to its outline, negative inside.
    void Fill(Rect area, const std::function<float(Vec2)>& distanceAt, Color color);

    void Rectangle(Rect rectangle, Color color, float cornerRadius = 0.0f);
    void Circle(Vec2 center, float radius, Color color) { Line(center, center, 2.0f * radius, color); }
    /// With round ends.
    void Line(Vec2 from, Vec2 to, float width, Color color);
    void Polygon(std::span<const Vec2> corners, Color color);

    Image Picture;
};

} // namespace Orvo::Bake
