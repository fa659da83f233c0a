/*
 * Turns saved visibility data into a grid of shared cells and switches renderers along the way the
 * target moved. Load resolves ids through the renderer table, which must be in place by then, and
 * hands the grid to SetOcclusionData; Save goes the other way, numbering shared objects by
 * address. OnLateFrame compares the target's cell with State and CurrentCell, then enters, moves
 * or leaves, and all three walk one axis at a time through ProcessCellsOnAxis. Enabled flags are
 * set outright, not counted, so the result relies on the sets agreeing whichever way a cell is
 * reached.
 */
#include "visuals/occlusion/OcclusionSystem.h"

#include "platform/device/Parallel.h"
#include "visuals/occlusion/MeshRenderersReferenceSystem.h"

#include <fmt/format.h>
#include <unordered_map>

namespace Orvo::Velmora {

REFLECT_ENUM(OcclusionSystem::EState, OutsideGrid, InsideGrid);

REFLECT(OcclusionSystem, Singleton<OcclusionSystem>) {
    FIELD(CellsGridDimensions);
    FIELD(CellsGridOrigin);
    FIELD(CellSize);
    FIELD(LockedAxises);
    FIELD(Target);
    FIELD(MeshRenderersReferenceSystem);
    FIELD(AutoLoadData);
}

namespace {

using EAxis = OcclusionSystem::EAxis;

// Indexed by axis number, 0 to 2, to get the flag that LockedAxises uses for that axis.
constexpr std::array AxisFlags{EAxis::X, EAxis::Y, EAxis::Z};

// Expects a cell inside the grid, since a negative index would wrap in the conversion. In a grid
// of 2 x 3 x 4, cell (1, 2, 3) lands at (1 * 3 + 2) * 4 + 3 = 23, the last of 24.
size_t PositionOf(const OcclusionSystem::CellIndex& cell, const OcclusionSystem::CellIndex& dimensions) {
    return (static_cast<size_t>(cell[0]) * static_cast<size_t>(dimensions[1]) + static_cast<size_t>(cell[1])) *
               static_cast<size_t>(dimensions[2]) +
           static_cast<size_t>(cell[2]);
}

size_t PositionsOf(const OcclusionSystem::CellIndex& dimensions) {
    size_t positions = 1;
    for (const int dimension : dimensions) {
        if (dimension < 0)
            throw std::invalid_argument("a grid cannot have fewer than 0 cells along an axis");
        positions *= static_cast<size_t>(dimension);
    }
    return positions;
}

void SetAll(const OcclusionSystem::Renderers* renderers, bool enabled) {
    if (!renderers)
        return;
    // Entries can be empty, where an id had no renderer or the renderer has gone since, and are
    // passed over.
    for (const Ref<MeshRenderer>& renderer : *renderers) {
        if (renderer)
            renderer->SetEnabled(enabled);
    }
}

/// Numbers distinct objects in the order in which they are first met.
template<class T>
class Distinct {
public:
    // An item met before keeps its number, as emplace leaves an existing entry alone: adding A, B,
    // A answers 0, 1, 0. Items are told apart by address, so two objects with equal contents get
    // two numbers.
    int Add(const T* item) {
        const auto [found, added] = m_indices.emplace(item, static_cast<int>(m_items.size()));
        if (added)
            m_items.push_back(item);
        return found->second;
    }
    // Null becomes -1, the saved mark for no list; an item that was never added makes at() throw.
    int IndexOf(const T* item) const { return item ? m_indices.at(item) : -1; }
    const std::vector<const T*>& Items() const { return m_items; }

private:
    std::unordered_map<const T*, int> m_indices;
    std::vector<const T*> m_items;
};

} // namespace

void OcclusionSystem::OnStart() {
    Load();
}

void OcclusionSystem::Load() {
    // A throw here skips the next line, so AutoLoadData is then kept.
    Load(AutoLoadData);
    AutoLoadData = nullptr; // the grid is all that is needed from here on
}

void OcclusionSystem::Load(const Asset<OcclusionData>& data) {
    if (!data)
        return;
    const Velmora::MeshRenderersReferenceSystem* table = MeshRenderersReferenceSystem.Get();
    std::vector<std::shared_ptr<const Renderers>> lists;
    for (const OcclusionData::MeshRenderersIds& ids : data->SerializedMeshRenderersIds) {
        auto& list = *lists.emplace_back(std::make_shared<Renderers>());
        // The vector itself was made non-const, so casting the const away to fill it is well
        // defined. Once filled, it is shared through pointers to const.
        auto& renderers = const_cast<Renderers&>(list);
        renderers.reserve(ids.Value.size());
        // An id without a renderer still takes a slot, so the list keeps its saved length and
        // order.
        for (const uint32_t id : ids.Value)
            renderers.push_back(table ? table->GetMeshRenderer(id) : nullptr);
    }
    const auto listAt = [&](int32_t index) -> std::shared_ptr<const Renderers> {
        // Takes any negative index for no list, where the check in OcclusionData::OnLoaded lets
        // only -1 through.
        if (index < 0)
            return nullptr;
        if (static_cast<size_t>(index) >= lists.size())
            throw std::runtime_error(fmt::format("a set names renderer list {} of {}", index, lists.size()));
        return lists[static_cast<size_t>(index)];
    };
    std::vector<std::shared_ptr<const OcclusionCell::RendererSet>> sets;
    for (const OcclusionData::RendererSetsIds& set : data->SerializedRendererSetsIds)
        sets.push_back(std::make_shared<OcclusionCell::RendererSet>(
            OcclusionCell::RendererSet{listAt(set.OnMeshRenderersIndex), listAt(set.OffMeshRenderersIndex)}));
    // Unlike a list, a set may not be missing: ProcessCell dereferences the set of whichever axis
    // is crossed.
    const auto setAt = [&](int32_t index) {
        if (index < 0 || static_cast<size_t>(index) >= sets.size())
            throw std::runtime_error(fmt::format("a cell names set {} of {}", index, sets.size()));
        return sets[static_cast<size_t>(index)];
    };
    std::vector<std::shared_ptr<const OcclusionCell>> cells;
    for (const OcclusionData::CellsRendererSets& cell : data->SerializedCellsRenderersSets)
        cells.push_back(std::make_shared<OcclusionCell>(OcclusionCell{
            {setAt(cell.XRenderersSetsIndex), setAt(cell.YRenderersSetsIndex), setAt(cell.ZRenderersSetsIndex)}}));
    Grid grid;
    grid.reserve(data->SerializedCells.size());
    for (const int32_t cell : data->SerializedCells) {
        if (cell < 0 || static_cast<size_t>(cell) >= cells.size())
            throw std::runtime_error(fmt::format("a grid position names cell {} of {}", cell, cells.size()));
        grid.push_back(cells[static_cast<size_t>(cell)]);
    }
    SetOcclusionData(std::move(grid), data->CellsGridDimensions, data->CellsGridOrigin, data->CellSize,
                     data->LockedAxises);
}

void OcclusionSystem::SetOcclusionData(Grid cells, CellIndex dimensions, Vec3 origin, Vec3 cellSize, EAxis lockedAxes) {
    // The checks come before the first change, so a refused grid leaves the present one in use.
    // Dimensions with a 0 among them go with an empty list, which leaves the system without a
    // grid.
    if (cells.size() != PositionsOf(dimensions))
        throw std::invalid_argument(fmt::format("a grid of {} x {} x {} cells cannot be made of {}", dimensions[0],
                                                dimensions[1], dimensions[2], cells.size()));
    for (const auto& cell : cells) {
        if (!cell || !cell->RenderersSets[0] || !cell->RenderersSets[1] || !cell->RenderersSets[2])
            throw std::invalid_argument("every position of a grid needs a cell, and every cell three sets");
    }
    if (!glm::all(glm::greaterThan(cellSize, Vec3(0.0f))))
        throw std::invalid_argument("the cells' size must be above 0");
    // A new grid starts from the scene's own state, as if the camera had left the old one.
    if (State == EState::InsideGrid && HasGrid())
        MoveFromInsideToOutside();
    // The old grid, CurrentCell and locked axes had to stay until the walk out was done. Nothing
    // enters the new grid here; the next OnLateFrame does so if the target is inside it.
    State = EState::OutsideGrid;
    CurrentCell = InvalidCell;
    CellsGrid = std::move(cells);
    CellsGridDimensions = dimensions;
    CellsGridOrigin = origin;
    CellSize = cellSize;
    LockedAxises = lockedAxes;
}

Asset<OcclusionData> OcclusionSystem::Save() {
    if (!HasGrid())
        return nullptr;
    const Asset<OcclusionData> data = MakeAsset<OcclusionData>();
    data->LockedAxises = LockedAxises;
    data->CellsGridDimensions = CellsGridDimensions;
    data->CellsGridOrigin = CellsGridOrigin;
    data->CellSize = CellSize;

    Distinct<OcclusionCell> cells;
    Distinct<OcclusionCell::RendererSet> sets;
    Distinct<Renderers> lists;
    for (const auto& cell : CellsGrid) {
        if (cells.Add(cell.get()) != std::ssize(cells.Items()) - 1)
            continue;
        for (const auto& set : cell->RenderersSets) {
            sets.Add(set.get());
            for (const Renderers* list : {set->On.get(), set->Off.get()}) {
                if (list)
                    lists.Add(list);
            }
        }
    }

    // A cache built before the table was last edited would give old numbers, and without one each
    // lookup would search the whole table.
    if (MeshRenderersReferenceSystem)
        MeshRenderersReferenceSystem->UpdateMeshRenderersIdCache();
    // One task for each renderer of each list, each writing its own slot. The cache is only read from here on.
    std::vector<size_t> firstSlot;
    size_t slots = 0;
    for (const Renderers* list : lists.Items()) {
        firstSlot.push_back(slots);
        slots += list->size();
    }
    std::vector<std::pair<const Ref<MeshRenderer>*, uint32_t*>> tasks;
    tasks.reserve(slots);
    // The outer vector, and each inner one below, gets its final size before addresses into it are
    // taken; growing either later would leave the tasks' pointers dangling.
    data->SerializedMeshRenderersIds.resize(lists.Items().size());
    for (size_t i = 0; i < lists.Items().size(); ++i) {
        std::vector<uint32_t>& ids = data->SerializedMeshRenderersIds[i].Value;
        ids.resize(lists.Items()[i]->size());
        for (size_t k = 0; k < ids.size(); ++k)
            tasks.emplace_back(&(*lists.Items()[i])[k], &ids[k]);
    }
    const Velmora::MeshRenderersReferenceSystem* table = MeshRenderersReferenceSystem.Get();
    ParallelFor(tasks.size(), [&](size_t i) {
        const Ref<MeshRenderer>& renderer = *tasks[i].first;
        *tasks[i].second =
            table ? table->GetMeshRendererId(renderer.Get()) : Velmora::MeshRenderersReferenceSystem::InvalidRendererId;
    });

    // Sets and cells are written in the order of their numbers, so an entry's place in the saved
    // vector is the number that IndexOf gives for it.
    for (const OcclusionCell::RendererSet* set : sets.Items())
        data->SerializedRendererSetsIds.push_back({lists.IndexOf(set->On.get()), lists.IndexOf(set->Off.get())});
    for (const OcclusionCell* cell : cells.Items())
        data->SerializedCellsRenderersSets.push_back({sets.IndexOf(cell->RenderersSets[0].get()),
                                                      sets.IndexOf(cell->RenderersSets[1].get()),
                                                      sets.IndexOf(cell->RenderersSets[2].get())});
    data->SerializedCells.reserve(CellsGrid.size());
    for (const auto& cell : CellsGrid)
        data->SerializedCells.push_back(cells.IndexOf(cell.get()));
    return data;
}

// With an origin of -10 and a size of 4, a coordinate of 3 gives 13 / 4 = 3.25, so index 3. A
// coordinate of -11 gives -0.25, which plain conversion would round to 0, inside the grid; the
// test for below 0 makes it -1. NaN fails both comparisons and so lands beyond the grid.
OcclusionSystem::CellIndex OcclusionSystem::CellOf(Vec3 position) const {
    CellIndex cell;
    for (int axis = 0; axis < 3; ++axis) {
        const float q = (position[axis] - CellsGridOrigin[axis]) / CellSize[axis];
        // Beyond the grid any index outside does, and one that fits an int must be chosen before converting.
        cell[static_cast<size_t>(axis)] = q < 0.0f ? -1
                                          : q < static_cast<float>(CellsGridDimensions[static_cast<size_t>(axis)])
                                              ? static_cast<int>(q)
                                              : CellsGridDimensions[static_cast<size_t>(axis)];
    }
    return cell;
}

bool OcclusionSystem::IsInsideGrid(const CellIndex& cell) const {
    for (size_t axis = 0; axis < 3; ++axis) {
        if (cell[axis] < 0 || cell[axis] >= CellsGridDimensions[axis])
            return false;
    }
    return true;
}

// Without a target the cell is InvalidCell, which counts as outside, so losing the target undoes
// the hiding. When the target leaves, the walk starts from CurrentCell, the last cell inside, and
// not from the new cell, which has no entry in the grid. The Move methods don't touch State; it is
// set here after them.
void OcclusionSystem::OnLateFrame() {
    if (!HasGrid())
        return;
    const CellIndex cell = Target ? CellOf(Target->Position()) : InvalidCell;
    const bool inside = IsInsideGrid(cell);
    if (State == EState::InsideGrid) {
        if (inside) {
            MoveTo(cell);
        } else {
            MoveFromInsideToOutside();
            State = EState::OutsideGrid;
        }
    } else if (inside) {
        MoveFromOutsideToInside(cell);
        State = EState::InsideGrid;
    }
}

void OcclusionSystem::OnDisable() {
    if (State == EState::InsideGrid && HasGrid())
        MoveFromInsideToOutside();
    // Back to outside, so that the first late frame after enabling enters the grid afresh.
    State = EState::OutsideGrid;
}

// No bounds are checked: the cell must be inside the grid.
const OcclusionSystem::OcclusionCell& OcclusionSystem::CellAt(const CellIndex& cell) const {
    return *CellsGrid[PositionOf(cell, CellsGridDimensions)];
}

// A set describes the crossing of the cell's lower face upwards. Inverting swaps the two lists for
// the crossing downwards, so what was shown is hidden again and what was hidden is shown.
void OcclusionSystem::ProcessCell(const CellIndex& cell, int axis, bool invert) {
    const OcclusionCell::RendererSet& set = *CellAt(cell).RenderersSets[static_cast<size_t>(axis)];
    // Enabling comes first, so that a renderer in both lists ends disabled either way.
    SetAll(invert ? set.Off.get() : set.On.get(), true);
    SetAll(invert ? set.On.get() : set.Off.get(), false);
}

// Crosses the faces between two indices of one axis while the other two stay as in `from`, and
// returns the cell reached. Going from 3 to 5 applies cells 4 and 5; going from 5 to 3 inverts 5,
// then 4, the same faces in reverse order. At most one of the two loops runs. An end of -1 stands
// just below the grid and is itself never processed.
OcclusionSystem::CellIndex OcclusionSystem::ProcessCellsOnAxis(const CellIndex& from, const CellIndex& to, int axis) {
    const auto a = static_cast<size_t>(axis);
    const int target = to[a];
    // On a locked axis the start equals the target, so neither loop runs, yet the returned cell
    // still moves along.
    const int start = HasAxis(LockedAxises, AxisFlags[a]) ? target : from[a];
    CellIndex cell = from;
    for (int i = start + 1; i <= target; ++i) {
        cell[a] = i;
        ProcessCell(cell, axis, false);
    }
    // The face between i and i - 1 belongs to cell i, so the cell being left is processed, not the
    // one entered.
    for (int i = start; i > target; --i) {
        cell[a] = i;
        ProcessCell(cell, axis, true);
    }
    cell[a] = target;
    return cell;
}

void OcclusionSystem::MoveTo(const CellIndex& cell) {
    if (cell == CurrentCell)
        return;
    // Each axis starts where the one before ended. From (1, 1, 1) to (2, 1, 0), X applies its set
    // of (2, 1, 1), Y does nothing, and Z inverts its set of (2, 1, 1). A long jump walks every
    // face between, on each unlocked axis.
    for (int axis = 0; axis < 3; ++axis)
        CurrentCell = ProcessCellsOnAxis(CurrentCell, cell, axis);
}

// An index of n lies n + 1 faces from the grid's lower side, so the smallest index gives the
// shortest walk. For (5, 2, 7) that is Y with 3 faces, against 6 for X and 8 for Z; with Y locked
// it is X.
int OcclusionSystem::ChooseEntryAxis(const CellIndex& cell) {
    int candidates = 0;
    for (size_t axis = 0; axis < 3; ++axis) {
        if (!HasAxis(LockedAxises, AxisFlags[axis])) {
            // Unlocked axes are packed to the front of both arrays; entries from `candidates` on
            // may be left from an earlier call.
            AvailableMin[static_cast<size_t>(candidates)] = cell[axis];
            AvailableAxis[static_cast<size_t>(candidates++)] = AxisFlags[axis];
        }
    }
    int best = -1;
    for (int i = 0; i < candidates; ++i) {
        if (best < 0 || AvailableMin[static_cast<size_t>(i)] < AvailableMin[static_cast<size_t>(best)])
            best = i;
    }
    if (best < 0)
        return -1;
    const EAxis axis = AvailableAxis[static_cast<size_t>(best)];
    return axis == EAxis::X ? 0 : axis == EAxis::Y ? 1 : 2;
}

void OcclusionSystem::MoveFromOutsideToInside(const CellIndex& target) {
    const int axis = ChooseEntryAxis(target);
    if (axis < 0)
        return;
    // Starts under the target's own column, so entering (5, 2, 7) along Y applies (5, 0, 7), (5,
    // 1, 7) and (5, 2, 7). The other axes' sets are not applied.
    CellIndex below = target;
    below[static_cast<size_t>(axis)] = -1;
    CurrentCell = ProcessCellsOnAxis(below, target, axis);
}

// Walks down from CurrentCell until index 0 has been inverted. The axis is chosen anew from the
// present cell, so it can differ from the one used to enter. This has to run while the grid and
// locked axes that were used to enter are still in place.
void OcclusionSystem::MoveFromInsideToOutside() {
    const int axis = ChooseEntryAxis(CurrentCell);
    if (axis < 0)
        return;
    CellIndex below = CurrentCell;
    below[static_cast<size_t>(axis)] = -1;
    ProcessCellsOnAxis(CurrentCell, below, axis);
    CurrentCell = InvalidCell;
}

} // namespace Orvo::Velmora
