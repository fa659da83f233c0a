/*
 * Paints shapes by distance: each of them becomes a function that tells how far a pixel lies from
 * the outline, negative inside. Fill turns that distance into opacity, Paint asks for the colour
 * at pixel centres, and Blend mixes the result into the picture.
 */
#include "bake/tools/Canvas.h"

namespace Orvo::Bake {

float DistanceToSegment(Vec2 point, Vec2 from, Vec2 to) {
    // The share of the way at which the nearest point lies: on the segment from (0, 0) to (10, 0),
    // the point (4, 3) gives 40 / 100 = 0.4 and so a distance of 3.
    const float along = Math::InverseLerp(0.0f, Math::DistanceSquared(from, to), Math::Dot(point - from, to - from));
    return Math::Distance(point, Math::Lerp(from, to, along));
}

void Canvas::Blend(int x, int y, Color color) {
    if (color.A <= 0.0f || !Area().Contains(Vec2(x, y)))
        return;
    const Color under = Picture.At(x, y);
    // Half-opaque paint over a half-opaque pixel gives an alpha of 0.75, in which the new colour
    // has a share of two thirds.
    const float alpha = color.A + under.A * (1.0f - color.A);
    Picture.Set(x, y, Math::Lerp(under, color, color.A / alpha).WithAlpha(alpha));
}

void Canvas::Paint(Rect area, const std::function<Color(Vec2)>& colorAt) {
    area = area.Intersection(Area());
    for (int y = Math::FloorToInt(area.Y); y < Math::CeilToInt(area.Max().y); ++y)
        for (int x = Math::FloorToInt(area.X); x < Math::CeilToInt(area.Max().x); ++x)
            Blend(x, y, colorAt(Vec2(x, y) + 0.5f));
}

void Canvas::Fill(Rect area, const std::function<float(Vec2)>& distanceAt, Color color) {
    // The edge is a pixel wide: opacity is full half a pixel inside the outline, a half on it and
    // none half a pixel outside, hence the wider area.
    Paint(Rect::FromMinMax(area.Min() - 1.0f, area.Max() + 1.0f),
          [&](Vec2 pixel) { return color.WithAlpha(color.A * Math::Clamp01(0.5f - distanceAt(pixel))); });
}

void Canvas::Rectangle(Rect rectangle, Color color, float cornerRadius) {
    const auto distanceAt = [&](Vec2 pixel) {
        const Vec2 beyond = glm::abs(pixel - rectangle.Center()) - 0.5f * rectangle.Size() + cornerRadius;
        return Math::Length(glm::max(beyond, 0.0f)) + std::min(std::max(beyond.x, beyond.y), 0.0f) - cornerRadius;
    };
    Fill(rectangle, distanceAt, color);
}

void Canvas::Line(Vec2 from, Vec2 to, float width, Color color) {
    const float radius = 0.5f * width;
    const auto distanceAt = [&](Vec2 pixel) { return DistanceToSegment(pixel, from, to) - radius; };
    Fill(Rect::FromMinMax(glm::min(from, to) - radius, glm::max(from, to) + radius), distanceAt, color);
}

void Canvas::Polygon(std::span<const Vec2> corners, Color color) {
    Vec2 min(Math::MaxFloat);
    Vec2 max(-Math::MaxFloat);
    for (const Vec2& corner : corners) {
        min = glm::min(min, corner);
        max = glm::max(max, corner);
    }
    const auto distanceAt = [&](Vec2 pixel) {
        float distance = Math::MaxFloat;
        bool inside = false;
        for (Vec2 from = corners.back(); const Vec2& to : corners) {
            distance = std::min(distance, DistanceToSegment(pixel, from, to));
            // Each edge that crosses the pixel's height to its right flips the side, so a polygon
            // that overlaps itself can have holes. The strict comparison counts a corner shared by
            // two edges once and skips level edges, which have no single crossing.
            if ((from.y > pixel.y) != (to.y > pixel.y))
                inside ^= pixel.x < Math::Lerp(from.x, to.x, Math::InverseLerp(from.y, to.y, pixel.y));
            from = to;
        }
        return inside ? -distance : distance;
    };
    if (!corners.empty())
        Fill(Rect::FromMinMax(min, max), distanceAt, color);
}

} // namespace Orvo::Bake
