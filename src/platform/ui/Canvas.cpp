/*
 * Keeps each enabled canvas registered with the Overlay and fits its tree of rectangles to the
 * window. LayOut takes the window's size and the factor from the scaler, sets the canvas's
 * transform to match, and places the rectangles again only when something in them or their size
 * changed.
 */
#include "platform/ui/Canvas.h"

#include "platform/ui/Overlay.h"

namespace Platform::UI {

REFLECT(Canvas, Component) {
    FIELD(SortOrder);
}

REFLECT_ENUM(ScreenMatch, MatchWidthOrHeight, Expand, Shrink);

REFLECT(CanvasScaler, Component) {
    FIELD(ReferenceResolution);
    FIELD(MatchMode);
    FIELD(Match);
}

REFLECT(CanvasGroup, Component) {
    FIELD(Alpha);
    METHOD(SetAlpha);
}

REFLECT(Mask, Component) {}

REFLECT(Raycaster, Component) {
    FIELD(Modal);
}

// Goes on to the root instead of stopping at the first canvas, so the last one found is the
// outermost. Null when there is none.
Ref<Canvas> Canvas::Of(const SceneObject& object) {
    Ref<Canvas> outermost;
    for (const SceneObject* at = &object; at; at = at->Parent().Get()) {
        if (const Ref<Canvas> canvas = at->GetComponent<Canvas>())
            outermost = canvas;
    }
    return outermost;
}

void Canvas::OnEnable() {
    Runtime::Use<Overlay>().Add(*this);
}

void Canvas::OnDisable() {
    if (Overlay* overlay = Runtime::Find<Overlay>())
        overlay->Remove(*this);
}

float Canvas::ScaleFactor() const {
    const Ref<CanvasScaler> scaler = GetComponent<CanvasScaler>();
    return scaler && scaler->IsEnabled() ? scaler->ScaleFor(ScreenSize()) : 1.0f;
}

Rectangle& Canvas::Root() {
    if (!m_root)
        m_root = Rectangle::Of(Owner());
    return *m_root;
}

void Canvas::LayOut() {
    const Vec2 screen = ScreenSize();
    const float scale = ScaleFactor();

    // World space is the window's pixels, whatever the canvas hangs on.
    Transform& transform = GetTransform();
    // Dividing by the parent's scale cancels it: a factor of 1.5 under a parent scaled by 2 gives
    // 0.75 here, and 1.5 in the world.
    const Vec3 localScale = Vec3(scale) / (transform.Parent() ? transform.Parent()->Scale() : Math::One);
    const Vec3 centre(0.5f * screen, 0.0f);
    if (transform.LocalScale() != localScale || transform.Position() != centre ||
        transform.Rotation() != Math::Identity) {
        transform.SetLocalScale(localScale);
        transform.SetPose(centre, Math::Identity);
    }

    // Sizes are in canvas units: 1920 pixels at a scale of 1.5 are 1280 units.
    if (Root().TakeChanges() || Root().Placed().Size() != screen / scale) {
        Root().Pivot = Spot();
        Root().PlaceAround(screen / scale);
        ++m_layoutCount;
    }
}

float CanvasScaler::ScaleFor(Vec2 screenSize) const {
    // For a reference of 1280 x 720, a window of 1920 x 1440 has the ratios 1.5 and 2. Expand
    // takes 1.5 (a canvas of 1280 x 960), Shrink takes 2 (960 x 720), and a Match of 0.5 gives
    // their geometric mean, about 1.73.
    const Vec2 ratios = screenSize / glm::max(ReferenceResolution, 1.0f);
    switch (MatchMode) {
    case ScreenMatch::Expand: return std::min(ratios.x, ratios.y);
    case ScreenMatch::Shrink: return std::max(ratios.x, ratios.y);
    default: return ratios.x * std::pow(ratios.y / ratios.x, Math::Clamp01(Match));
    }
}

} // namespace Platform::UI
