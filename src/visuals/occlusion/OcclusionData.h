// The baked visibility of a track: for each cell of a box grid and each axis, which renderers show and which hide when
// the camera enters the cell across its lower face. Distinct lists, sets and cells are stored once and named by index;
// the field names and their layout are the saved format.
#pragma once

#include "core/Namespaces.h"
#include "platform/math/Math.h"
#include "platform/reflect/Asset.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Orvo::Velmora {

class OcclusionData final : public Resource {
public:
    /// The axes along which moving switches nothing. Flags.
    enum class EAxis { None = 0, X = 1, Y = 2, Z = 4 };

    struct MeshRenderersIds {
        std::vector<uint32_t> Value; ///< Indices into the scene's renderer table.
    };
    struct RendererSetsIds {
        int32_t OnMeshRenderersIndex = -1; ///< Into SerializedMeshRenderersIds; -1 for no list.
        int32_t OffMeshRenderersIndex = -1;
    };
    struct CellsRendererSets {
        int32_t XRenderersSetsIndex = 0; ///< Into SerializedRendererSetsIds.
        int32_t YRenderersSetsIndex = 0;
        int32_t ZRenderersSetsIndex = 0;
    };

    /// Throws when an index names no entry, or the grid's size does not match its dimensions.
    void OnLoaded() override;

    std::vector<MeshRenderersIds> SerializedMeshRenderersIds;
    std::vector<RendererSetsIds> SerializedRendererSetsIds;
    std::vector<CellsRendererSets> SerializedCellsRenderersSets;
    /// For each grid position, the index of its cell: (x, y, z) at (x * Y + y) * Z + z.
    std::vector<int32_t> SerializedCells;
    std::array<int, 3> CellsGridDimensions{};
    Vec3 CellsGridOrigin;
    Vec3 CellSize;
    EAxis LockedAxises = EAxis::None;
};

constexpr OcclusionData::EAxis operator|(OcclusionData::EAxis a, OcclusionData::EAxis b) {
    return static_cast<OcclusionData::EAxis>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasAxis(OcclusionData::EAxis axes, OcclusionData::EAxis axis) {
    return (static_cast<int>(axes) & static_cast<int>(axis)) != 0;
}

} // namespace Orvo::Velmora
