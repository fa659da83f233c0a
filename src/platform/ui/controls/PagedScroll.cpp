/*
 * Keeps a row of pages placed around a position counted in pages, where 1.25 is a quarter of the
 * way from page 1 to page 2. A drag changes that position directly, while a move sets the target,
 * to which the late frame glides at an even speed. Placing the pages also switches the far ones
 * off. Once the position equals the target, the control settles.
 */
#include "platform/ui/controls/PagedScroll.h"

#include "platform/scene/Template.h"

namespace Platform::UI {
namespace {

/// A drag that ends this fast, in pages a second, goes on to the next page.
constexpr float FlingSpeed = 1.5f;

} // namespace

REFLECT(PagedScroll, Selectable) {
    FIELD(Content);
    FIELD(PreviousArrow);
    FIELD(NextArrow);
    FIELD(StartingPage);
    FIELD(GlideSeconds);
    FIELD(OnActivate);
    METHOD(NextPage);
    METHOD(PreviousPage);
}

void PagedScroll::OnWake() {
    if (!Content)
        Content = &Rectangle::Of(Owner());
    // The children become pages before Setup, since GoToPage clamps StartingPage to the pages
    // there are and would otherwise start at 0.
    AdoptChildren();
    Setup();
}

Ref<SceneObject> PagedScroll::AddPage(const Template& page) {
    const Ref<SceneObject> created = page.Instantiate(&Content->Owner());
    if (created) {
        m_pages.push_back(created);
        Place();
        ShowArrows();
    }
    return created;
}

void PagedScroll::AdoptChildren() {
    for (SceneObject& child : Content->Owner().Children()) {
        if (std::ranges::find(m_pages, Ref<SceneObject>(&child)) == m_pages.end())
            m_pages.push_back(&child);
    }
    Place();
    ShowArrows();
}

Ref<SceneObject> PagedScroll::Page(int index) const {
    return index >= 0 && index < PageCount() ? m_pages[index] : nullptr;
}

void PagedScroll::GoToPage(int index, bool instantly) {
    m_target = PageCount() > 0 ? std::clamp(index, 0, PageCount() - 1) : 0;
    ShowArrows();
    // Listeners already see the new TargetPage, but CurrentPage changes only in Settle. This is
    // raised even when the target stays the same.
    Selected.Raise();
    if (instantly) {
        m_position = static_cast<float>(m_target);
        Place();
        Settle();
    }
}

void PagedScroll::Setup() {
    m_current = -1; // so that the start counts as a change
    GoToPage(StartingPage, true);
}

bool PagedScroll::OnMove(Direction direction) {
    if (direction != Direction::Left && direction != Direction::Right)
        return false;
    if (Interactable)
        direction == Direction::Left ? PreviousPage() : NextPage();
    return true;
}

void PagedScroll::OnDrag(const PointerEvent& event) {
    const float width = PageWidth();
    if (width <= 0.0f || PageCount() == 0)
        return;
    // A drag to the left has a negative x, and so leads to later pages.
    const float pages = -GetTransform().InverseTransformVector(Vec3(event.Delta, 0.0f)).x / width;
    if (Time::UnscaledDelta() > 0.0f)
        m_dragVelocity = Math::Lerp(m_dragVelocity, pages / Time::UnscaledDelta(), 0.5f);
    // The row can be pulled 0.3 of a page past either end: with three pages, from -0.3 to 2.3.
    m_position = std::clamp(m_position + pages, -0.3f, static_cast<float>(PageCount()) - 0.7f);
    Place();
    Selecting.Raise();
}

void PagedScroll::OnDragEnd(const PointerEvent&) {
    float aim = std::round(m_position);
    // A fling adds a page only when rounding has not already left the target: from page 1, a
    // release at 1.2 with 2 pages a second aims at 2, and so does one at 1.6.
    if (std::abs(m_dragVelocity) > FlingSpeed && aim == m_target)
        aim += m_dragVelocity > 0.0f ? 1.0f : -1.0f;
    m_dragVelocity = 0.0f;
    GoToPage(static_cast<int>(aim), false);
}

void PagedScroll::OnLateFrame() {
    Selectable::OnLateFrame();
    const float target = static_cast<float>(m_target);
    if (m_position != target) {
        // In pages: 0.05 s of a 0.25 s glide is a step of 0.2, so a way of two pages takes twice
        // as long.
        const float step = GlideSeconds > 0.0f ? Time::UnscaledDelta() / GlideSeconds : 1.0f;
        // The last step lands exactly on the target, which the comparison below relies on.
        m_position =
            std::abs(target - m_position) <= step ? target : m_position + std::copysign(step, target - m_position);
        Place();
    }
    if (m_position == target)
        Settle();
}

float PagedScroll::PageWidth() const {
    return Rectangle::Of(Owner()).Width();
}

void PagedScroll::Place() {
    const float width = PageWidth();
    for (int i = 0; i < PageCount(); ++i) {
        if (!m_pages[i])
            continue;
        Rectangle& page = Rectangle::Of(*m_pages[i]);
        const Vec2 at((static_cast<float>(i) - m_position) * width, 0.0f);
        if (page.At != at)
            page.At = at;
    }
    UpdateCulling();
}

void PagedScroll::UpdateCulling() {
    for (int i = 0; i < PageCount(); ++i) {
        if (const Ref<SceneObject>& page = m_pages[i]) {
            // At rest on page 2, this keeps pages 1 to 3 active.
            const bool near = std::abs(static_cast<float>(i) - m_position) < 1.5f;
            if (page->IsActiveSelf() != near)
                page->SetActive(near);
        }
    }
}

void PagedScroll::ShowArrows() {
    // An arrow that leads nowhere would take a press and do nothing.
    if (PreviousArrow && PreviousArrow->IsActiveSelf() != (m_target > 0))
        PreviousArrow->SetActive(m_target > 0);
    if (NextArrow && NextArrow->IsActiveSelf() != (m_target + 1 < PageCount()))
        NextArrow->SetActive(m_target + 1 < PageCount());
}

void PagedScroll::Settle() {
    if (m_current == m_target)
        return;
    // Set before the signal, so that a listener that reads CurrentPage gets the new page.
    m_current = m_target;
    Changed.Raise();
}

} // namespace Platform::UI
