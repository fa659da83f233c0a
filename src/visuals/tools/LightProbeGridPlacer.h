// A grid of light probes over a track's renderers, for level authors, with the saved record of its points, cells and
// the blocks of cells merged where their light differs little. The placing itself is the editor's; what is here is the
// data, its defaults and the flattening of the grids for saving. LightProbesTetrahedralizer rebuilds the probes'
// tetrahedra when its scene starts.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/LightProbes.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/scene/Layers.h"

namespace Orvo::Velmora {

/// A grid of X × Y × Z values, indexed [x][y][z].
template<class T>
using Grid3D = std::vector<std::vector<std::vector<T>>>;

/// Names and layout are the saved format.
class LightProbesGridData final : public DataAsset {
public:
    struct ProbePoint {
        Vec3 Position;
        int LightProbeGroupIndex = 0;
        bool Valid = false;
        int BakedProbeIndex = 0;
        Color AverageColor;
    };
    struct Cell {
        Vec3 Position;
        bool Valid = false;
        Color AverageColor;
        std::vector<bool> IsMergeable;
        int MergeSetIndex = 0;
    };
    struct MergeSet {
        std::array<int, 3> Start{};
        std::array<int, 3> End{};
        std::array<int, 3> Count{};
    };

    std::vector<ProbePoint> Points;
    std::array<int, 3> PointsSize{};
    std::vector<Cell> Cells;
    std::array<int, 3> CellsSize{};
    std::vector<MergeSet> MergeSets;
};

class LightProbeGridPlacer final : public Component {
public:
    /// Places the grid's points over RenderersBounds, CellSize apart and at most MaxCellCount on an axis (0 for no
    /// limit): each column starts GroundDistance above the ground that a ray down meets, and one without ground has
    /// no valid point. With RemoveOutsideWallProbes, a point that walls do not hold between them on some axis of the
    /// map is pruned. The valid points go to the group, and the points and cells to Data when it is set.
    void PlaceProbes();
    /// Whether walls stand on both sides of the point, along x or along z, within the bounds.
    bool IsBetweenWalls(Vec3 point) const;

    /// Cell (x, y, z) of a grid of lengths (X, Y, Z) goes to (x × Y + y) × Z + z. A missing grid gives a missing
    /// array and size (0, 0, 0).
    template<class T>
    static void BeforeSerialize3dArray(const std::optional<Grid3D<T>>& grid, std::optional<std::vector<T>>& flat,
                                       std::array<int, 3>& size);
    /// The grid of that size from the array in the same order; missing when the array is. Throws when the array's
    /// length is not that of the size.
    template<class T>
    static void AfterSerialize3dArray(const std::optional<std::vector<T>>& flat, std::optional<Grid3D<T>>& grid,
                                      std::array<int, 3> size);

    Ref<Platform::LightProbeGroup> LightProbeGroup;
    Asset<LightProbesGridData> Data;
    Vec3 CellSize{1.0f};
    std::array<int, 3> MaxCellCount{};
    LayerMask GroundLayerMask;
    float GroundDistance = 0.1f; ///< Metres of the probes above the ground.
    LayerMask WallLayerMask;
    bool RemoveOutsideWallProbes = true;
    Bounds RenderersBounds;
    float DeltaEThreshold = 2.0f; ///< The colour difference below which cells merge.
    bool ShowProbesColors = false;
    bool ShowCellsColors = false;
    bool ShowCellsMergeability = false;
    bool ShowCellsMergeSets = false;
    bool ShowPrunedPoints = false;
    std::optional<Grid3D<LightProbesGridData::ProbePoint>> Points;
    std::optional<Grid3D<LightProbesGridData::Cell>> Cells;
    std::vector<LightProbesGridData::MergeSet> MergeSets;
    std::vector<Vec3> PrunedPoints;
    std::vector<int> MergeSetIndices;

    /// Up, down, left, right, forward, back.
    static const std::array<Vec3, 6> ProbeEvaluateDirections;
    /// Scratch, one for each direction.
    static inline std::array<Color, 6> ProbeEvaluateColors{};
};

/// Has the light probes' tetrahedra rebuilt when it starts.
class LightProbesTetrahedralizer final : public Component {
public:
    void OnStart() override { LightProbes::TetrahedralizeAsync(); }
};

template<class T>
void LightProbeGridPlacer::BeforeSerialize3dArray(const std::optional<Grid3D<T>>& grid,
                                                  std::optional<std::vector<T>>& flat, std::array<int, 3>& size) {
    if (!grid) {
        flat.reset();
        size = {0, 0, 0};
        return;
    }
    const size_t x = grid->size(), y = x ? (*grid)[0].size() : 0, z = y ? (*grid)[0][0].size() : 0;
    flat.emplace();
    flat->reserve(x * y * z);
    for (const auto& plane : *grid) {
        for (const auto& row : plane) {
            if (plane.size() != y || row.size() != z)
                throw std::invalid_argument("a grid's rows must all be of one length");
            flat->insert(flat->end(), row.begin(), row.end());
        }
    }
    size = {static_cast<int>(x), static_cast<int>(y), static_cast<int>(z)};
}

template<class T>
void LightProbeGridPlacer::AfterSerialize3dArray(const std::optional<std::vector<T>>& flat,
                                                 std::optional<Grid3D<T>>& grid, std::array<int, 3> size) {
    if (!flat) {
        grid.reset();
        return;
    }
    if (size[0] < 0 || size[1] < 0 || size[2] < 0 ||
        flat->size() != static_cast<size_t>(size[0]) * static_cast<size_t>(size[1]) * static_cast<size_t>(size[2]))
        throw std::invalid_argument("a grid's array does not hold as many entries as its size");
    grid.emplace(
        static_cast<size_t>(size[0]),
        std::vector<std::vector<T>>(static_cast<size_t>(size[1]), std::vector<T>(static_cast<size_t>(size[2]))));
    auto next = flat->begin();
    for (auto& plane : *grid)
        for (auto& row : plane)
            for (T& value : row)
                value = *next++;
}

} // namespace Orvo::Velmora
