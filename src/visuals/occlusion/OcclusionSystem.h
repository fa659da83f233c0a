// Hides the scenery that cannot be seen from where the camera is, with visibility worked out by the bake.
//
// The space around the track is a regular grid of box cells. Each cell holds, for each axis, the renderers that show
// and those that hide when the camera enters it from its lower neighbour along that axis; leaving that way undoes them.
// After all frame updates the system walks the cell faces that its Target crossed and switches the renderers listed
// there, which costs one step a face and nothing a renderer. The renderers' enabled flags as saved in the scene are
// the state outside the grid, which the walk enters and leaves through the grid's lower faces.
//
// Cells, sets and renderer lists are shared: many grid positions hold one cell, many cells one set, many sets one list.
#pragma once

#include "core/foundation/Singleton.h"
#include "platform/graphics/MeshRenderer.h"
#include "visuals/occlusion/OcclusionData.h"

namespace Orvo::Velmora {

class MeshRenderersReferenceSystem;

class OcclusionSystem final : public Singleton<OcclusionSystem> {
public:
    using EAxis = OcclusionData::EAxis;
    enum class EState { OutsideGrid, InsideGrid };
    /// x, y and z; -1 on an axis below the grid.
    using CellIndex = std::array<int, 3>;
    using Renderers = std::vector<Ref<MeshRenderer>>;

    struct OcclusionCell {
        /// The renderers switched on, and off, when the camera enters the cell across its lower face on one axis.
        struct RendererSet {
            std::shared_ptr<const Renderers> On;
            std::shared_ptr<const Renderers> Off;
        };
        /// X, Y, Z.
        std::array<std::shared_ptr<const RendererSet>, 3> RenderersSets;
    };
    /// Indexed [x][y][z] as one list: (x, y, z) at (x * Y + y) * Z + z.
    using Grid = std::vector<std::shared_ptr<const OcclusionCell>>;

    static constexpr CellIndex InvalidCell{-1, -1, -1};

    void OnStart() override;
    void OnLateFrame() override;
    /// Leaves the grid, so that a disabled system hides nothing.
    void OnDisable() override;

    /// Loads AutoLoadData, and then lets it go.
    void Load();
    /// Builds the grid of the data. Nothing for none. Throws for data that does not fit the renderer table's needs.
    void Load(const Asset<OcclusionData>& data);
    /// Installs a grid built in memory, for the bake. Throws when its size is not that of the dimensions.
    void SetOcclusionData(Grid cells, CellIndex dimensions, Vec3 origin, Vec3 cellSize, EAxis lockedAxes);
    /// The data of the present grid, or none without one. For the bake.
    Asset<OcclusionData> Save();

    /// The cell that holds a point: -1 on each axis where it is below the grid, and beyond the grid above it.
    CellIndex CellOf(Vec3 position) const;
    bool IsInsideGrid(const CellIndex& cell) const;
    bool HasGrid() const { return !CellsGrid.empty(); }

    CellIndex CellsGridDimensions{};
    Vec3 CellsGridOrigin; ///< The grid's lowest corner, in the world.
    Vec3 CellSize{1.0f};  ///< Metres.
    EState State = EState::OutsideGrid;
    EAxis LockedAxises = EAxis::None; ///< Moving along these switches nothing.
    Grid CellsGrid;                   ///< Empty until data is loaded.
    Ref<Transform> Target;            ///< The camera followed; written by others at any time.
    Ref<Velmora::MeshRenderersReferenceSystem> MeshRenderersReferenceSystem;
    Asset<OcclusionData> AutoLoadData;
    Vec3 CurrentPosition; ///< Unused.
    CellIndex CurrentCell = InvalidCell;

private:
    const OcclusionCell& CellAt(const CellIndex& cell) const;
    void ProcessCell(const CellIndex& cell, int axis, bool invert);
    CellIndex ProcessCellsOnAxis(const CellIndex& from, const CellIndex& to, int axis);
    void MoveTo(const CellIndex& cell);
    void MoveFromOutsideToInside(const CellIndex& target);
    void MoveFromInsideToOutside();
    /// The unlocked axis of the smallest index of `cell`, the earlier on ties; -1 when all are locked.
    int ChooseEntryAxis(const CellIndex& cell);

    /// Scratch for choosing the axis of entry or exit, kept so that a frame allocates nothing.
    std::array<int, 3> AvailableMin{};
    std::array<EAxis, 3> AvailableAxis{};
};

} // namespace Orvo::Velmora
