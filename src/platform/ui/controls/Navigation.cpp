/*
 * Searches the trees of rectangles under the canvases. The pointer search runs from front to back
 * and stops at the first hit, while the one for keys runs from back to front and gathers a list.
 * Both pass over branches closed by a disabled gate or a fully transparent group. A neighbour is
 * then chosen from such a list by comparing rectangles on the screen.
 */
#include "platform/ui/controls/Navigation.h"

#include "platform/ui/Overlay.h"

namespace Platform::UI {
namespace {

constexpr float SidewaysCost = 4.0f;   ///< A control in line wins over a nearer one that is off to the side.
constexpr float OffCentreCost = 0.01f; ///< Only settles ties.

bool TakesInput(const Rectangle& rectangle) {
    const Rectangle::Companions& with = rectangle.With();
    return !(with.Gate && !with.Gate->IsEnabled()) && !(with.Group && with.Group->Alpha <= 0.0f);
}

Ref<SceneObject> Raycast(Rectangle& rectangle, Vec2 screenPoint) {
    if (!rectangle.Owner().IsActive() || !TakesInput(rectangle))
        return nullptr;
    const Vec2 local(rectangle.GetTransform().InverseTransformPoint(Vec3(screenPoint, 0.0f)));
    const bool isInside = rectangle.Placed().Contains(local);
    // Children may stick out of their parent, so a miss here ends the search of the branch only
    // when an enabled clip cuts them off.
    if (!isInside && rectangle.With().Clip && rectangle.With().Clip->IsEnabled())
        return nullptr;
    // The last child is drawn on top, so it is asked first; the rectangle's own graphics come
    // after all its children.
    for (const Ref<Rectangle>& child : rectangle.Children() | std::views::reverse) {
        if (const Ref<SceneObject> hit = child ? Raycast(*child, screenPoint) : nullptr)
            return hit;
    }
    const auto blocks = [&](const Ref<Graphic>& graphic) {
        return graphic && graphic->IsEnabled() && graphic->BlocksPointer && graphic->Covers(rectangle.Placed(), local);
    };
    return isInside && std::ranges::any_of(rectangle.With().Graphics, blocks) ? &rectangle.Owner() : nullptr;
}

void CollectReachable(const Rectangle& rectangle, bool isOpen, std::vector<Ref<Selectable>>& controls) {
    // The list is in drawing order, so what it holds by now lies beneath the modal gate and is
    // dropped. Controls met later are still added.
    if (rectangle.With().Gate && rectangle.With().Gate->Modal)
        controls.clear();
    isOpen = isOpen && TakesInput(rectangle);
    if (const Ref<Selectable> control = rectangle.GetComponent<Selectable>(); isOpen && control && control->IsUsable())
        controls.push_back(control);
    for (const Ref<Rectangle>& child : rectangle.Children())
        CollectReachable(*child, isOpen, controls);
}

Ref<Selectable> NamedNeighbour(const Selectable& from, Direction direction) {
    switch (direction) {
    case Direction::Left: return from.Left;
    case Direction::Right: return from.Right;
    case Direction::Up: return from.Up;
    default: return from.Down;
    }
}

} // namespace

Ref<SceneObject> Raycast(Vec2 screenPoint) {
    for (const Ref<Canvas>& canvas : Runtime::Use<Overlay>().Canvases() | std::views::reverse) {
        if (const Ref<SceneObject> hit = canvas ? Raycast(canvas->Root(), screenPoint) : nullptr)
            return hit;
    }
    return nullptr;
}

void FindReachable(std::vector<Ref<Selectable>>& controls) {
    Overlay& overlay = Runtime::Use<Overlay>();
    overlay.LayOut();
    controls.clear();
    // One list serves all canvases, so a modal gate on a later canvas also drops the controls of
    // earlier ones.
    for (const Ref<Canvas>& canvas : overlay.Canvases())
        CollectReachable(canvas->Root(), true, controls);
}

Ref<Selectable> FindNeighbour(Selectable& from, Direction direction, std::span<const Ref<Selectable>> candidates,
                              const Selectable* back) {
    // A neighbour named on the control wins only while it is among the candidates; otherwise the
    // geometry below decides.
    if (const Ref<Selectable> named = NamedNeighbour(from, direction); std::ranges::count(candidates, named) > 0)
        return named;

    const int along = direction == Direction::Up || direction == Direction::Down, across = 1 - along;
    const float sign = direction == Direction::Right || direction == Direction::Up ? 1.0f : -1.0f;
    const Rect origin = Rectangle::Of(from.Owner()).ScreenRect();
    const auto isBack = [&](const Ref<Selectable>& candidate) { return candidate == back; };
    if (const auto found = std::ranges::find_if(candidates, isBack); found != candidates.end() && back->Navigable) {
        const Rect rect = Rectangle::Of(back->Owner()).ScreenRect();
        const Vec2 offset = rect.Center() - origin.Center();
        // The distance between facing edges, negative where the two overlap: widths of 100 and 60
        // with middles 90 apart leave 90 - 80 = 10.
        const Vec2 gap = glm::abs(offset) - 0.5f * (rect.Size() + origin.Size());
        if (sign * offset[along] > 0.0f && gap[across] < 0.0f)
            return *found;
    }

    Ref<Selectable> nearest, otherEnd;
    float nearestCost = Math::Infinity, otherEndCost = 0.0f;
    for (const Ref<Selectable>& candidate : candidates) {
        if (candidate == &from || !candidate->Navigable)
            continue;
        const Rect rect = Rectangle::Of(candidate->Owner()).ScreenRect();
        const Vec2 offset = rect.Center() - origin.Center();
        const Vec2 gap = glm::abs(offset) - 0.5f * (rect.Size() + origin.Size());
        // One whose middle is level with this control, or the other way round, is beside it and not beyond it.
        if (std::abs(offset[along]) <= 0.5f * std::max(rect.Size()[along], origin.Size()[along]))
            continue;
        // Off centre: how far this control's middle lies outside the candidate's span, then from its middle, so
        // that of two buttons under a wide one the one that lies under its middle wins.
        const float outside = std::max(std::abs(offset[across]) - 0.5f * rect.Size()[across], 0.0f);
        const float aside = SidewaysCost * std::max(gap[across], 0.0f) +
                            OffCentreCost * (outside + OffCentreCost * std::abs(offset[across]));
        if (sign * offset[along] > 0.0f && gap[along] + aside < nearestCost) {
            nearest = candidate;
            nearestCost = gap[along] + aside;
        } else if (along == 1 && gap[across] < 0.0f && sign * offset[along] + aside < otherEndCost) {
            // Costs here are negative, so the lowest is the farthest control behind: for Down from
            // y 100, those at 300 and 500 give about -200 and -400, and 500 wins.
            otherEnd = candidate;
            otherEndCost = sign * offset[along] + aside;
        }
    }
    // The other end counts only when nothing lies ahead. Left and right never set it, so they can
    // return null.
    return nearest ? nearest : otherEnd;
}

} // namespace Platform::UI
