/*
 * Fits a square around the road's stations and draws the circuit into it, taking the scale from
 * that same square so that world and picture agree.
 */
#include "bake/circuit/race/CircuitMap.h"

#include "bake/tools/Canvas.h"

namespace Orvo::Bake {
namespace {

constexpr float Margin = 50.0f;
constexpr float RoadWidth = 19.0f;
constexpr float OutlineWidth = 29.0f;
constexpr int Stride = 3;
constexpr Color Outline = Color::FromHex(0x14171C);
constexpr Color FinishMark = Color::FromHex(0xE8322A);

} // namespace

Rect MapArea(const Circuit& circuit) {
    Bounds bounds(circuit.Road[0].Position, Math::Zero);
    for (const Station& station : circuit.Road)
        bounds.Encapsulate(station.Position);
    // The longer half extent serves both axes, which keeps the road undistorted: 400 m by 250 m
    // gives a half side of 450 m.
    const float half = std::max(bounds.Extents.x, bounds.Extents.z) + Margin;
    return Rect::FromMinMax(OnMap(bounds.Center) - half, OnMap(bounds.Center) + half);
}

Image PaintMap(const Circuit& circuit, int pixels) {
    const Rect area = MapArea(circuit);
    const float scale = static_cast<float>(pixels) / area.Width;
    const auto toPixel = [&](Vec3 position) { return (OnMap(position) - area.Min()) * scale; };

    Canvas canvas(pixels, pixels);
    // The outline is laid all the way round before any white, or the dark edge of a later piece
    // would cut across road already drawn.
    for (const auto& [width, color] : {std::pair(OutlineWidth, Outline), std::pair(RoadWidth, Color::White)})
        for (int i = 0; i < circuit.Count(); i += Stride)
            canvas.Line(toPixel(circuit.Road[i].Position), toPixel(circuit.Road[i + Stride].Position), width * scale,
                        color);
    canvas.Line(toPixel(circuit.Road[0].At(-RoadWidth)), toPixel(circuit.Road[0].At(RoadWidth)),
                0.5f * RoadWidth * scale, FinishMark);
    return canvas.Picture;
}

} // namespace Orvo::Bake
