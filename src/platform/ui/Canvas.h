// The root of a tree of rectangles that covers the window, and the components that act on a whole branch of one.
#pragma once

#include "platform/ui/layout/Rectangle.h"

namespace Platform::UI {

/// A canvas within another is a plain branch of it.
class Canvas final : public Component {
public:
    /// The outermost canvas that the object is on.
    static Ref<Canvas> Of(const SceneObject& object);

    /// Pixels for each canvas unit.
    float ScaleFactor() const;
    Rectangle& Root();
    /// Brings every rectangle up to date. It runs by itself once a frame, and does little when nothing changed.
    void LayOut();
    /// How often there was something to do.
    int LayoutCount() const { return m_layoutCount; }

    void OnEnable() override;
    void OnDisable() override;

    int SortOrder = 0; ///< A higher one is drawn later; among equals, the one enabled later.

private:
    Ref<Rectangle> m_root;
    int m_layoutCount = 0;
};

enum class ScreenMatch {
    MatchWidthOrHeight,
    Expand, ///< The canvas is never smaller than the reference, so a layout made for that always fits.
    Shrink, ///< The canvas is never larger than the reference.
};

/// Beside a canvas, makes its units follow the window's size. Without one a unit is a pixel.
class CanvasScaler final : public Component {
public:
    float ScaleFor(Vec2 screenSize) const;

    Vec2 ReferenceResolution{1280.0f, 720.0f};
    ScreenMatch MatchMode = ScreenMatch::Expand;
    float Match = 0.0f; ///< From 0 for the width to 1 for the height.
};

/// Fades a branch. One that is wholly transparent takes no input.
class CanvasGroup final : public Component {
public:
    void SetAlpha(float alpha) { Alpha = Math::Clamp01(alpha); }

    float Alpha = 1.0f;
};

/// Hides whatever of its children lies outside its rectangle, from the eye and from the pointer.
class Mask final : public Component {};

/// While it is disabled its branch takes no input, from the pointer or from keys and pads.
class Raycaster final : public Component {
public:
    bool Modal = false; ///< Keys and pads reach nothing that is drawn before this branch, also while it is disabled.
};

} // namespace Platform::UI
