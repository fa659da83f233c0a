// Pages side by side, one of which fills the control at a time. A drag, left and right while it has the focus, or a
// call moves to another page, and the control glides there and settles.
//
// Three notifications tell what happens: Selecting every frame of a drag, Selected when the page to settle on has been
// chosen, and Changed when the control has settled on a page other than the one before. A move without a glide settles
// before it returns. Pages far from view are deactivated, so that they cost nothing to draw.
#pragma once

#include "platform/ui/controls/Selectable.h"

namespace Platform::UI {

class PagedScroll final : public Selectable, public DragHandler {
public:
    /// A new page at the back; null when the template makes nothing.
    Ref<SceneObject> AddPage(const Template& page);
    /// Takes the children of the content that are not pages yet, in their order, as pages.
    void AdoptChildren();
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    Ref<SceneObject> Page(int index) const;

    /// The page that it glides to, or has settled on.
    int TargetPage() const { return m_target; }
    /// The page that it settled on last.
    int CurrentPage() const { return m_current; }
    /// Clamped to the pages there are.
    void GoToPage(int index, bool instantly);
    void NextPage() { GoToPage(m_target + 1, false); }
    void PreviousPage() { GoToPage(m_target - 1, false); }
    /// Jumps to StartingPage, as when it started.
    void Setup();
    /// Shows the pages near the one in view, and hides the others.
    void UpdateCulling();

    void OnWake() override;
    void Activate() override { OnActivate.Invoke(); }
    bool OnMove(Direction direction) override;
    void OnLateFrame() override;
    void OnDrag(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent& event) override;

    Ref<Rectangle> Content; ///< The parent of the pages; its own rectangle by default.
    /// Optional: what leads to the page before and the one after, shown only while there is one that way.
    Ref<SceneObject> PreviousArrow;
    Ref<SceneObject> NextArrow;
    int StartingPage = 0;
    float GlideSeconds = 0.25f; ///< Of real time, to the next page.
    CallList OnActivate;        ///< A confirm while it has the focus.
    Signal<> Selecting;
    Signal<> Selected;
    Signal<> Changed;

private:
    float PageWidth() const;
    void Place();
    void Settle();
    void ShowArrows();

    std::vector<Ref<SceneObject>> m_pages;
    float m_position = 0.0f; ///< In pages, of the one in view.
    float m_dragVelocity = 0.0f;
    int m_target = 0;
    int m_current = 0;
};

} // namespace Platform::UI
