/*
 * Keeps cells only for the rows near the viewport and lets two paddings take up the height of the
 * others. OnFrame compares the rows in view with those last loaded, and calls ReloadData once a
 * row outside them shows. That parks the present cells, asks the data source for the new range,
 * which can take the parked cells back, and resizes the paddings. Changed data within the loaded
 * range shows only after a call of ReloadData.
 */
#include "ui/views/lists/Table.h"

namespace Orvo::Velmora {
namespace {

constexpr int PaddingCount = 2;
constexpr int SpareCells = 2; ///< Beyond each end of the viewport.

} // namespace

REFLECT(TableCell, Component) {}

REFLECT(Table, Component) {
    FIELD(cellPrefab);
    FIELD(scrollRect);
    FIELD(cellLayoutGroup);
    FIELD(upperPaddingTransform);
    FIELD(lowerPaddingTransform);
    FIELD(inactiveCellsContainer);
}

void Table::OnFrame() {
    if (VisibleCellsRequireReload())
        ReloadData();
}

float Table::CellHeight() const {
    const Ref<UI::Rectangle> cell = cellPrefab ? cellPrefab->GetComponent<UI::Rectangle>() : nullptr;
    return cell ? cell->Size[1].Value : 0.0f;
}

// For cells 100 high, a scroll of 250 and a viewport of 400, no extra cells give 2 to 7, and two
// give 0 to 9. The empty result has End() at 0, not below Start.
Table::CellRange Table::GetCellRangeInView(int extraCells) const {
    const float height = CellHeight();
    if (!DataSource || DataSource->NumberOfCells() <= 0 || height <= 0.0f)
        return {};
    const auto toIndex = [&](float cell) { return std::clamp(Math::ToInt(cell), 0, DataSource->NumberOfCells() - 1); };
    const float top = ScrollContent()->AnchoredPosition().y;
    const int first = toIndex(std::floor(top / height) - static_cast<float>(extraCells));
    const int last = toIndex(std::ceil((top + ScrollViewport()->Height()) / height) + static_cast<float>(extraCells));
    return {first, last - first};
}

bool Table::VisibleCellsRequireReload() const {
    const CellRange visible = GetCellRangeInView(0);
    return visible.Start < currentCellRange.Start || visible.End() > currentCellRange.End();
}

void Table::ReloadData() {
    if (!cellLayoutGroup)
        return;
    cellLayoutGroup->Owner().SetActive(false);
    SetCellsInactive();
    ReloadCells();
    cellLayoutGroup->Owner().SetActive(true);
}

void Table::SetCellsInactive() {
    if (!inactiveCellsContainer)
        return;
    inactiveCellsContainer->SetActive(false);
    SceneObject& group = cellLayoutGroup->Owner();
    // Child 1 is the cell right after the upper padding, so the loop ends with just the paddings
    // left.
    while (group.ChildCount() > PaddingCount)
        group.Child(1).SetParent(inactiveCellsContainer, false);
}

void Table::ReloadCells() {
    if (!DataSource)
        return;
    const int count = DataSource->NumberOfCells();
    currentCellRange = GetCellRangeInView(SpareCells);
    // The check against count keeps an empty source from being asked for cell 0. Ascending order
    // matters, as each cell is added below the ones before it.
    for (int index = currentCellRange.Start; index <= currentCellRange.End() && index < count; ++index) {
        SceneObject& cell = DataSource->GetTableCell(*this, index)->Owner();
        if (cell.Parent() != &cellLayoutGroup->Owner())
            AddCellTransform(cell);
    }
    upperPaddingTransform->SetHeight(CellHeight() * static_cast<float>(currentCellRange.Start));
    // With 20 such cells and 0 to 9 loaded this is 1000, for the ten below.
    lowerPaddingTransform->SetHeight(CellHeight() *
                                     static_cast<float>(std::max(0, count - 1 - currentCellRange.End())));
}

void Table::AddCellTransform(SceneObject& cellTransform) {
    SceneObject& group = cellLayoutGroup->Owner();
    cellTransform.SetParent(group, false);
    // ChildCount already includes the new cell: two paddings, one older cell and this one make 4,
    // so it goes to index 2, before the lower padding.
    cellTransform.SetSiblingIndex(group.ChildCount() - PaddingCount);
}

Ref<TableCell> Table::DequeueInactiveCell() {
    if (!cellLayoutGroup || !inactiveCellsContainer || inactiveCellsContainer->ChildCount() == 0)
        return nullptr;
    SceneObject& cell = inactiveCellsContainer->Child(0);
    AddCellTransform(cell);
    return cell.GetComponent<TableCell>();
}

Ref<TableCell> Table::InstantiateCell() {
    if (!cellLayoutGroup || !cellPrefab)
        return nullptr;
    SceneObject& cell = *cellPrefab->Instantiate(cellLayoutGroup->Owner());
    AddCellTransform(cell);
    return cell.GetComponent<TableCell>();
}

Ref<TableCell> Table::DequeueOrInstantiateCell() {
    const Ref<TableCell> used = DequeueInactiveCell();
    return used ? used : InstantiateCell();
}

} // namespace Orvo::Velmora
