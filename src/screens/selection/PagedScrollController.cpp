/*
 * Builds the pages when the view is set up, then turns the paged control's signals into selection
 * flags and two events for the owner. Pages join ItemsList in the order in which they are added to
 * the control, so an index is taken to mean the same page in both. The selection follows
 * m_currentIndex, which moves only in OnDifferentTargetSnapped; until then the page being left
 * stays selected.
 */
#include "screens/selection/PagedScrollController.h"

#include "platform/ui/controls/PagedScroll.h"

namespace Orvo::VKZ {

REFLECT(PagedScrollController, ViewContainerController) {
    FIELD(ScrollSnap);
    FIELD(ItemPrefab);
    FIELD(DataSource);
    METHOD(SnapNextPage);
    METHOD(SnapPreviousPage);
}

void PagedScrollController::OnInit() {
    ViewContainerController::OnInit();
    ScrollSnap->Selecting.Add(this, &PagedScrollController::OnDrag);
    ScrollSnap->Selected.Add(this, &PagedScrollController::OnSnapTargetSelected);
    ScrollSnap->Changed.Add(this, &PagedScrollController::OnDifferentTargetSnapped);

    // Without a source the list stays empty, and the two calls at the end then find no page and
    // raise nothing.
    if (const Asset<IDataSource> source = DataModelProvider()) {
        for (const Asset<IModel>& model : source->GetAllItems()) {
            const int index = static_cast<int>(ItemsList.size());
            const Ref<SceneObject> created = ScrollSnap->AddPage(*ItemPrefab);
            const Ref<BaseListItemViewController> page =
                created ? created->GetComponent<BaseListItemViewController>() : nullptr;
            if (!page)
                throw std::runtime_error(Describe() + ": its page template has no list item view");
            // The index keeps the ids apart within one list: the third page of an object named
            // Riders becomes Riders-Item#2.
            page->Id = ObjectId(fmt::format("{}-Item#{}", ObjectName(), index));
            page->Setup(model, index);
            ItemsList.push_back(page);
            ShowChild(page, true);
        }
    }
    // Called by hand, so the starting page is selected without waiting for a signal from the
    // control. An owner that wants these first two events has to subscribe before this set-up
    // runs.
    OnSnapTargetSelected();
    OnDifferentTargetSnapped();
}

void PagedScrollController::OnUnInit() {
    ViewContainerController::OnUnInit();
    if (ScrollSnap) {
        ScrollSnap->Selecting.Remove(this, &PagedScrollController::OnDrag);
        ScrollSnap->Selected.Remove(this, &PagedScrollController::OnSnapTargetSelected);
        ScrollSnap->Changed.Remove(this, &PagedScrollController::OnDifferentTargetSnapped);
    }
}

Ref<BaseListItemViewController> PagedScrollController::PageAt(int index) const {
    return index >= 0 && index < static_cast<int>(ItemsList.size()) ? ItemsList[index] : nullptr;
}

void PagedScrollController::SnapToPage(int index, bool instantly) {
    ScrollSnap->GoToPage(index, instantly);
}

void PagedScrollController::SnapNextPage() {
    ScrollSnap->NextPage();
}

void PagedScrollController::SnapPreviousPage() {
    ScrollSnap->PreviousPage();
}

void PagedScrollController::OnSnapTargetSelected() {
    // m_currentIndex has not moved yet, so this marks the page being left, while the event below
    // names the target.
    RefreshSelection();
    if (const Ref<BaseListItemViewController> page = PageAt(ScrollSnap->TargetPage()))
        StartedSnappingItem.Raise(*page);
}

void PagedScrollController::OnDifferentTargetSnapped() {
    m_currentIndex = ScrollSnap->TargetPage();
    RefreshSelection();
    if (const Ref<BaseListItemViewController> page = PageAt(m_currentIndex))
        FinishedSnappingItem.Raise(*page);
}

void PagedScrollController::RefreshSelection() {
    for (int i = 0; i < static_cast<int>(ItemsList.size()); ++i) {
        if (ItemsList[i])
            ItemsList[i]->SetSelected(i == m_currentIndex);
    }
}

} // namespace Orvo::VKZ
