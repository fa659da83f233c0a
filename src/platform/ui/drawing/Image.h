// Pictures and plates: a sprite or, without one, a plain shape whose edges are sharp at any resolution.
#pragma once

#include "platform/graphics/Texture.h"
#include "platform/ui/drawing/Graphic.h"
#include "platform/ui/drawing/Sprite.h"

namespace Platform {
class Material;
} // namespace Platform

namespace Platform::UI {

/// The way in which a partly filled image grows.
enum class FillMethod { Rightward, Leftward, Upward, Downward, Clockwise, Anticlockwise };

class Image : public Graphic {
public:
    void SetSprite(Asset<Platform::Sprite> sprite) { Sprite = std::move(sprite); }
    /// Clamped to 0..1.
    void SetFillAmount(float amount) { FillAmount = amount > 0.0f ? std::min(amount, 1.0f) : 0.0f; }

    Vec2 NaturalSize(float width) override;
    bool Covers(const Rect& rect, Vec2 localPoint) const override;
    void Paint(Painter& painter, const Rect& rect) override;

    Asset<Platform::Sprite> Sprite;
    Asset<Platform::Material> Material; ///< None for the toolkit's own.
    Insets Border;                      ///< The sprite is stretched between its borders only.
    float Density = 3.0f;               ///< The sprite's texels for each canvas unit.
    bool KeepAspect = false;
    float AlphaHitThreshold = 0.0f; ///< The pointer passes through where the sprite is more transparent.

    std::optional<ThemeColor> Gradient; ///< The colour at the right, or at the bottom.
    bool Vertical = false;              ///< Of the gradient.
    float Slant = 0.0f;                 ///< How far it leans to the right for each unit of height, about its middle.
    float Rounding = 0.0f;              ///< Radius of a plain shape's corners.
    float Outline = 0.0f;               ///< Above 0, only a rim this thick of a plain shape is drawn.

    float FillAmount = 1.0f;
    FillMethod Fill = FillMethod::Rightward;
    float FillStart = 0.0f; ///< Of a turning fill, in degrees clockwise from the top.

private:
    Rect PictureRect(const Rect& rect) const;
    void PaintFilled(Painter& painter, const Rect& rect) const;
    void PaintWhole(Painter& painter, const Rect& rect) const;
};

/// A whole texture, such as a camera's target. Without one nothing is drawn.
class RawImage : public Graphic {
public:
    void Paint(Painter& painter, const Rect& rect) override;

    Asset<Platform::Texture> Texture;
    Asset<Platform::Material> Material;
    Rect UvRect{0.0f, 0.0f, 1.0f, 1.0f};
    float Rounding = 0.0f; ///< Radius of the corners; half the size makes a disc.
};

} // namespace Platform::UI
