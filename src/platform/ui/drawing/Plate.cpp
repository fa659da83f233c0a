/*
 * Turns a Plate into polygons for the Painter: a filled shape, a rim or a nine-piece picture. The
 * fill and the rim trace one outline at several insets and paint the bands between them, and a
 * band that runs to zero opacity makes the smooth edge. The nine pieces come from a grid instead,
 * whose sides get a fringe when the plate leans. Both ways take position and gradient colour from
 * the same helper, so the gradient spans the whole plate.
 */
#include "platform/ui/drawing/Plate.h"

namespace Platform::UI {
namespace {

constexpr int MaxCornerSteps = 12;
constexpr float StepsPerRootPixel = 1.2f; ///< Keeps a corner within a quarter of a pixel of a true arc.

/// The outline of a plate, clockwise. All contours of one plate have the same number of points.
struct Contour {
    std::span<const PaintPoint> Points() const { return std::span(Storage).first(Count); }

    std::array<PaintPoint, 4 * (MaxCornerSteps + 1)> Storage;
    size_t Count = 0;
};

// On gradient axis 0, From is at the left; otherwise it is at the top, as y points up.
PaintPoint PointAt(const Plate& plate, const Painter& painter, Vec2 local) {
    const Vec2 share = (local - plate.Area.Min()) / plate.Area.Size();
    return {plate.ToScreen(painter, local), plate.Uv.Min() + share * plate.Uv.Size(),
            Math::Lerp(plate.From, plate.To, plate.GradientAxis == 0 ? share.x : 1.0f - share.y)};
}

// A positive inset shrinks the outline and a negative one grows it. The step count ignores the
// inset, which is why contours of one plate pair up point by point. A rounding of 16 pixels gives
// 1.2 * 4 = 4.8, so 5 steps and 6 points a corner.
Contour Trace(const Plate& plate, const Painter& painter, float inset, float opacity) {
    const float rounding = std::min({plate.Rounding, 0.5f * plate.Area.Width, 0.5f * plate.Area.Height});
    const int steps =
        rounding > 0.0f
            ? Math::Clamp(Math::CeilToInt(StepsPerRootPixel * std::sqrt(rounding * painter.Scale())), 1, MaxCornerSteps)
            : 0;
    const float radius = steps > 0 ? std::max(rounding - inset, 0.0f) : 0.0f;
    // From the middle to the centre of a corner's arc. For a 100 by 40 area with rounding 10,
    // insets of 0.5 and -0.5 both give (40, 10), so the arcs stay concentric.
    const Vec2 reach = glm::max(0.5f * plate.Area.Size() - inset - radius, 0.0f);

    Contour contour;
    for (int quarter = 0; const Vec2& corner : {Vec2(1, 1), Vec2(1, -1), Vec2(-1, -1), Vec2(-1, 1)}) {
        for (int step = 0; step <= steps; ++step) {
            Vec2 local = plate.Area.Center() + corner * reach;
            if (steps > 0) {
                // Angle 0 is straight up and grows clockwise, so the corners above must start at
                // the top right and go clockwise too.
                const float angle = 0.5f * Math::Pi * (float(quarter) + float(step) / float(steps));
                local += radius * Vec2(std::sin(angle), std::cos(angle));
            }
            PaintPoint& point = contour.Storage[contour.Count++] = PointAt(plate, painter, local);
            point.Tint.A *= opacity;
        }
        ++quarter;
    }
    return contour;
}

// Joins points by index, so both contours must have the same count; the last quad wraps round to
// point 0.
void PaintBetween(Painter& painter, const Contour& outer, const Contour& inner) {
    for (size_t at = 0; at < outer.Count; ++at) {
        const size_t next = (at + 1) % outer.Count;
        painter.AddPolygon(std::array{outer.Storage[at], outer.Storage[next], inner.Storage[next], inner.Storage[at]});
    }
}

/// Fades an edge out over one pixel to its left or right.
void PaintFringe(Painter& painter, const PaintPoint& from, const PaintPoint& to, float side) {
    const auto faded = [side](const PaintPoint& point) {
        return PaintPoint{point.Position + Vec2(side, 0.0f), point.Uv, point.Tint.WithAlpha(0.0f)};
    };
    painter.AddPolygon(std::array{from, to, faded(to), faded(from)});
}

} // namespace

Vec2 Plate::ToScreen(const Painter& painter, Vec2 local) const {
    // The lean turns about the middle height: with Slant 0.2, a point 10 above it moves 2 to the
    // right.
    return painter.ToScreen({local.x + Slant * (local.y - Area.Center().y), local.y});
}

void Plate::PaintSolid(Painter& painter) const {
    if (painter.IsUpright() && Slant == 0.0f && Rounding <= 0.0f)
        return painter.AddPolygon(Trace(*this, painter, 0.0f, 1.0f).Points());
    // The fade straddles the true edge, from full colour half a pixel inside to none half a pixel
    // outside.
    const float halfPixel = 0.5f / painter.Scale();
    const Contour core = Trace(*this, painter, halfPixel, 1.0f);
    painter.AddPolygon(core.Points());
    PaintBetween(painter, Trace(*this, painter, -halfPixel, 0.0f), core);
}

void Plate::PaintRim(Painter& painter, float thickness) const {
    const float pixel = 1.0f / painter.Scale();
    // At scale 2, a thickness of 1.3 is 2.6 pixels, which rounds to 3 pixels or 1.5 units. At one
    // pixel, outer and inner coincide and the two fades alone make the rim.
    const float wholePixels = std::max(Math::Round(thickness / pixel), 1.0f) * pixel;
    const Contour outer = Trace(*this, painter, 0.5f * pixel, 1.0f);
    const Contour inner = Trace(*this, painter, wholePixels - 0.5f * pixel, 1.0f);
    PaintBetween(painter, Trace(*this, painter, -0.5f * pixel, 0.0f), outer);
    PaintBetween(painter, outer, inner);
    PaintBetween(painter, inner, Trace(*this, painter, wholePixels + 0.5f * pixel, 0.0f));
}

void Plate::PaintSliced(Painter& painter, const Insets& border, const Insets& uvBorder) const {
    // Borders that would overlap are squeezed.
    const Vec2 low(border.Left, border.Bottom), high(border.Right, border.Top);
    // Borders of 20 and 20 in a width of 30 give 30 / 40, so each becomes 15. A wide enough axis
    // keeps a factor of 1.
    const Vec2 squeeze = Area.Size() / glm::max(Area.Size(), low + high);
    // Leaning moves points sideways only, so just the left and right edges pull in, by half of the
    // fringe's pixel.
    const Vec2 fringe(Slant != 0.0f ? 0.5f / painter.Scale() : 0.0f, 0.0f);
    const Vec2 first = Area.Min() + fringe, last = Area.Max() - fringe;
    const Vec2 lines[] = {first, glm::max(first, Area.Min() + low * squeeze),
                          glm::min(last, Area.Max() - high * squeeze), last};
    const Rect uvMiddle = uvBorder.Shrink(Uv);
    const Vec2 uvLines[] = {Uv.Min(), uvMiddle.Min(), uvMiddle.Max(), Uv.Max()};

    const auto point = [&](int column, int row) {
        PaintPoint result = PointAt(*this, painter, {lines[column].x, lines[row].y});
        // Replaces the evenly spread texture coordinates, so that corners keep their part of the
        // texture while the tint still follows the gradient.
        result.Uv = {uvLines[column].x, uvLines[row].y};
        return result;
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (lines[column + 1].x > lines[column].x && lines[row + 1].y > lines[row].y)
                painter.AddPolygon(std::array{point(column, row), point(column, row + 1), point(column + 1, row + 1),
                                              point(column + 1, row)});
        }
        if (fringe.x > 0.0f) {
            PaintFringe(painter, point(0, row), point(0, row + 1), -1.0f);
            PaintFringe(painter, point(3, row), point(3, row + 1), 1.0f);
        }
    }
}

} // namespace Platform::UI
