// The geometry of images: a rectangle that may lean, have round corners and change its colour from side to side.
// Edges that do not follow the pixel grid get a fringe one pixel wide that fades out, which makes them smooth.
#pragma once

#include "platform/ui/drawing/Painter.h"
#include "platform/ui/layout/Geometry.h"

namespace Platform::UI {

struct Plate {
    void PaintSolid(Painter& painter) const;
    void PaintRim(Painter& painter, float thickness) const;
    /// The texture in nine pieces, of which the corners keep their size. `uvBorder` is `border` in the texture.
    void PaintSliced(Painter& painter, const Insets& border, const Insets& uvBorder) const;

    /// A point of the upright rectangle, where it is drawn.
    Vec2 ToScreen(const Painter& painter, Vec2 local) const;

    Rect Area; ///< Local, before leaning.
    Rect Uv;
    Color From, To;
    int GradientAxis = 0;
    float Slant = 0.0f;
    float Rounding = 0.0f;
};

} // namespace Platform::UI
