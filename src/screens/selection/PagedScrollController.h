// A paged view over a data source: one full page for each model, in the source's order, on a paged control that snaps
// between them. The owner hears which page the control has chosen as its target (StartedSnappingItem) and which it
// has settled on (FinishedSnappingItem); the page that it settled on is the selected one.
#pragma once

#include "ui/views/lists/ListViewController.h"

namespace Platform::UI {
class PagedScroll;
}

namespace Orvo::VKZ {

class PagedScrollController final : public ViewContainerController {
public:
    using PageEvent = Signal<BaseListItemViewController&>;

    void SnapToPage(int index, bool instantly);
    void SnapNextPage();
    void SnapPreviousPage();

    /// None before the pages are made, or for an index outside them.
    Ref<BaseListItemViewController> PageAt(int index) const;
    const std::vector<Ref<BaseListItemViewController>>& Pages() const { return ItemsList; }
    int CurrentIndex() const { return m_currentIndex; }

    PageEvent StartedSnappingItem;
    PageEvent FinishedSnappingItem;
    Ref<UI::PagedScroll> ScrollSnap;
    Asset<Template> ItemPrefab;
    Asset<DataAsset> DataSource; ///< An IDataSource; set it before the view is set up.

protected:
    void OnInit() override;
    void OnUnInit() override;

private:
    Asset<IDataSource> DataModelProvider() const { return DataSource.As<IDataSource>(); }
    void OnDrag() { RefreshSelection(); }
    void OnSnapTargetSelected();
    void OnDifferentTargetSnapped();
    void RefreshSelection();

    std::vector<Ref<BaseListItemViewController>> ItemsList;
    int m_currentIndex = 0;
};

} // namespace Orvo::VKZ
