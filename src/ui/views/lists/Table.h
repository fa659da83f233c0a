// A long column of equally high cells, of which only those near the viewport exist. Two paddings, the first and the
// last child of the layout group, stand in for the rest; cells that scroll out of view are used again.
#pragma once

#include "core/Namespaces.h"
#include "platform/scene/Template.h"
#include "platform/ui/controls/ScrollView.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace Orvo::Velmora {

class Table;

class TableCell : public Component {};

class ITableDataSource {
public:
    virtual ~ITableDataSource() = default;

    virtual int NumberOfCells() const = 0;
    /// Fills a cell that it gets from the table's DequeueOrInstantiateCell.
    virtual Ref<TableCell> GetTableCell(Table& table, int index) = 0;
};

class Table final : public Component {
public:
    /// Both ends are included.
    struct CellRange {
        int End() const { return Start + Length; }

        int Start = 0;
        int Length = 0;
    };

    void OnStart() override { ReloadData(); }
    void OnFrame() override;

    void ReloadData();
    Ref<TableCell> DequeueOrInstantiateCell();
    CellRange GetCellRangeInView(int extraCells) const;

    float CellHeight() const;
    Ref<UI::ScrollView> ScrollRect() const { return scrollRect; }
    Ref<UI::Rectangle> ScrollContent() const { return scrollRect ? scrollRect->Content : nullptr; }
    Ref<UI::Rectangle> ScrollViewport() const { return scrollRect ? &scrollRect->ViewportRectangle() : nullptr; }

    Asset<Template> cellPrefab; ///< A TableCell whose height is given in units.
    Ref<UI::ScrollView> scrollRect;
    Ref<UI::LayoutGroup> cellLayoutGroup;
    Ref<UI::Rectangle> upperPaddingTransform;
    Ref<UI::Rectangle> lowerPaddingTransform;
    Ref<SceneObject> inactiveCellsContainer;

    Ref<ITableDataSource> DataSource;

private:
    bool VisibleCellsRequireReload() const;
    void SetCellsInactive();
    void ReloadCells();
    void AddCellTransform(SceneObject& cellTransform);
    Ref<TableCell> DequeueInactiveCell();
    Ref<TableCell> InstantiateCell();

    CellRange currentCellRange;
};

} // namespace Orvo::Velmora
