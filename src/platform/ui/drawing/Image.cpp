/*
 * Paints sprites, plain shapes and textures as plates snapped to the pixel grid. Image::Paint
 * chooses the texture, then paints the picture whole or, when partly filled, sets cuts on the
 * painter and paints it whole behind them. Cuts must therefore be set before each PaintWhole that
 * they are to limit.
 */
#include "platform/ui/drawing/Image.h"

#include "platform/ui/drawing/Plate.h"

namespace Platform::UI {
namespace {

constexpr float HalfTurn = 180.0f, FullTurn = 360.0f;
constexpr float LargeShapePixels = 100'000.0f;

/// On whole pixels, and at least one each way, so that a hairline stays visible in a small window.
Rect Snapped(const Painter& painter, const Rect& rect) {
    const Vec2 min = painter.Snap(rect.Min());
    // At 2 pixels for each unit the far corner is at least 0.5 units from the near one.
    return Rect::FromMinMax(min, glm::max(painter.Snap(rect.Max()), min + 1.0f / painter.Scale()));
}

Plate PlateOf(const Image& image, const Painter& painter, const Rect& rect) {
    return {.Area = Snapped(painter, rect),
            .Uv = {0.0f, 0.0f, 1.0f, 1.0f},
            .From = image.Tint,
            .To = image.Gradient.value_or(image.Tint),
            .GradientAxis = image.Vertical,
            .Slant = image.Slant,
            .Rounding = image.Rounding};
}

/// What lies to the right when looking from one local point of a plate towards another.
HalfPlane RightOf(const Plate& plate, const Painter& painter, Vec2 from, Vec2 direction) {
    // The directions are taken to the screen first, so that a turned or slanted plate is cut along
    // its own lines. There they may no longer be at right angles, so the part of aside that runs
    // along the edge is taken off: along (0.5, 1) and aside (1, 0) give the normal (0.8, -0.4).
    const Vec2 origin = plate.ToScreen(painter, from);
    const Vec2 along = plate.ToScreen(painter, from + direction) - origin;
    const Vec2 aside = plate.ToScreen(painter, from + Vec2(direction.y, -direction.x)) - origin;
    return {origin, aside - along * (Math::Dot(aside, along) / Math::LengthSquared(along))};
}

// 0 degrees gives (0, 1), straight up, and 90 gives (1, 0), to the right.
Vec2 Heading(float degreesFromTop) {
    return {std::sin(degreesFromTop * Math::DegToRad), std::cos(degreesFromTop * Math::DegToRad)};
}

} // namespace

REFLECT_ENUM(FillMethod, Rightward, Leftward, Upward, Downward, Clockwise, Anticlockwise);

REFLECT(Image, Graphic) {
    FIELD(Sprite);
    FIELD(Material);
    FIELD(Border);
    FIELD(Density);
    FIELD(KeepAspect);
    FIELD(AlphaHitThreshold);
    FIELD(Gradient);
    FIELD(Vertical);
    FIELD(Slant);
    FIELD(Rounding);
    FIELD(Outline);
    FIELD(FillAmount);
    FIELD(Fill);
    FIELD(FillStart);
    METHOD(SetSprite);
    METHOD(SetFillAmount);
}

REFLECT(RawImage, Graphic) {
    FIELD(Texture);
    FIELD(Material);
    FIELD(UvRect);
    FIELD(Rounding);
}

Vec2 Image::NaturalSize(float) {
    // 300 texels at a Density of 3 take 100 units.
    return Sprite ? Vec2(Sprite->Size()) / Density : Vec2();
}

Rect Image::PictureRect(const Rect& rect) const {
    if (!Sprite || !KeepAspect)
        return rect;
    const Vec2 ratios = rect.Size() / Vec2(Sprite->Size());
    // The smaller ratio makes both sides fit: a 200 by 100 sprite in a 100 by 100 rectangle has
    // ratios 0.5 and 1, and becomes 100 by 50 about the centre.
    const Vec2 half = 0.5f * std::min(ratios.x, ratios.y) * Vec2(Sprite->Size());
    return Rect::FromMinMax(rect.Center() - half, rect.Center() + half);
}

bool Image::Covers(const Rect& rect, Vec2 localPoint) const {
    if (AlphaHitThreshold <= 0.0f || !Sprite || !Sprite->HasTexels())
        return true;
    const Rect picture = PictureRect(rect);
    if (!picture.Contains(localPoint))
        return false;
    const Vec2 share = (localPoint - picture.Min()) / picture.Size();
    // A point on the far edge has a share of 1, which would be one texel too far, so it is held to
    // the last one.
    const Vec2i texel = glm::min(Vec2i(share * Vec2(Sprite->Size())), Sprite->Size() - 1);
    return Sprite->Pixel(texel.x, texel.y).A >= AlphaHitThreshold;
}

void Image::Paint(Painter& painter, const Rect& rect) {
    // A clear Tint still paints if there is a Gradient, since the other end may be visible.
    if (rect.IsEmpty() || FillAmount <= 0.0f || (Tint.A <= 0.0f && !Gradient))
        return;
    if (Sprite)
        Sprite->Wrap = WrapMode::Clamp; // Pictures load as repeating, which would bleed one edge into the other.
    // A plain shape keeps the glyph atlas and can share its draw call, unless it is large on the
    // screen: 400 by 200 units at a scale of 2 are 320,000 pixels, which is over the limit.
    if (Sprite || Material)
        painter.UseTexture(Sprite, Material);
    else if (Outline <= 0.0f && rect.Width * rect.Height * Math::Square(painter.Scale()) > LargeShapePixels)
        painter.UsePlainColor();
    if (FillAmount < 1.0f)
        PaintFilled(painter, PictureRect(rect));
    else
        PaintWhole(painter, PictureRect(rect));
}

void Image::PaintFilled(Painter& painter, const Rect& rect) const {
    const Plate plate = PlateOf(*this, painter, rect);
    const Vec2 centre = plate.Area.Center();
    if (Fill != FillMethod::Clockwise && Fill != FillMethod::Anticlockwise) {
        // Indexed by FillMethod, so the order must match its first four values.
        const Vec2 growths[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        const Vec2 growth = growths[int(Fill)];
        // The moving edge of the fill. Rightward at 0.25 on a width of 200 puts it 50 left of the
        // centre, a quarter of the way across.
        const Vec2 front = centre + growth * plate.Area.Size() * (FillAmount - 0.5f);
        // Looking along this direction, the filled part lies to the right: for Rightward it points
        // down, which keeps what is left of the front.
        painter.SetCuts({RightOf(plate, painter, front, {growth.y, -growth.x})});
        return PaintWhole(painter, rect);
    }
    // Two half planes can only cut out half a turn, so more than that takes two wedges.
    const float sweep = FillAmount * FullTurn;
    // The wedges are laid out clockwise either way, so an anticlockwise fill begins at its far
    // end: a quarter from a FillStart of 90 covers 0 to 90.
    const float start = Fill == FillMethod::Clockwise ? FillStart : FillStart - sweep;
    for (float done = 0.0f; done < sweep; done += HalfTurn) {
        // Each wedge is right of its first edge and, by the reversed heading, left of its last. A
        // fill of 0.75 paints 0 to 180 and then 180 to 270 degrees from its start.
        painter.SetCuts({RightOf(plate, painter, centre, Heading(start + done)),
                         RightOf(plate, painter, centre, -Heading(start + std::min(done + HalfTurn, sweep)))});
        PaintWhole(painter, rect);
    }
}

void Image::PaintWhole(Painter& painter, const Rect& rect) const {
    Plate plate = PlateOf(*this, painter, rect);
    // Both corners are the same point of the atlas, so the whole shape samples one solid spot.
    if (!Sprite && !Material)
        plate.Uv = Rect::FromMinMax(painter.Glyphs().SolidUv(), painter.Glyphs().SolidUv());

    // Borders are in canvas units, and Density over the sprite's size makes them shares of the
    // texture: 10 units at 3 texels each on a 120 texel sprite are 0.25. A border takes precedence
    // over Outline.
    if (Sprite && Border != Insets()) {
        const Vec2 uv = Density / Vec2(Sprite->Size());
        plate.PaintSliced(painter, Border,
                          {Border.Left * uv.x, Border.Top * uv.y, Border.Right * uv.x, Border.Bottom * uv.y});
    } else if (Outline > 0.0f) {
        plate.PaintRim(painter, Outline);
    } else {
        plate.PaintSolid(painter);
    }
}

void RawImage::Paint(Painter& painter, const Rect& rect) {
    if (!Texture || rect.IsEmpty())
        return;
    painter.UseTexture(Texture, Material);
    Plate{.Area = Snapped(painter, rect), .Uv = UvRect, .From = Tint, .To = Tint, .Rounding = Rounding}.PaintSolid(
        painter);
}

} // namespace Platform::UI
