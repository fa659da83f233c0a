/*
 * Registers the saved fields and checks a loaded asset from the bottom up: sets against the lists,
 * cells against the sets, the grid's shape against its entries, and grid positions against the
 * cells. The first mismatch throws, so these indices can be followed afterwards without leaving
 * their vectors. Renderer ids are not checked, as the table they index belongs to the scene.
 */
#include "visuals/occlusion/OcclusionData.h"

#include "platform/reflect/Reflect.h"

#include <fmt/format.h>

namespace Orvo::Velmora {

REFLECT_ENUM(OcclusionData::EAxis, None, X, Y, Z);

REFLECT(OcclusionData::MeshRenderersIds) {
    FIELD(Value);
}

REFLECT(OcclusionData::RendererSetsIds) {
    FIELD(OnMeshRenderersIndex);
    FIELD(OffMeshRenderersIndex);
}

REFLECT(OcclusionData::CellsRendererSets) {
    FIELD(XRenderersSetsIndex);
    FIELD(YRenderersSetsIndex);
    FIELD(ZRenderersSetsIndex);
}

REFLECT(OcclusionData, Resource) {
    FIELD(SerializedMeshRenderersIds);
    FIELD(SerializedRendererSetsIds);
    FIELD(SerializedCellsRenderersSets);
    FIELD(SerializedCells);
    FIELD(CellsGridDimensions);
    FIELD(CellsGridOrigin);
    FIELD(CellSize);
    FIELD(LockedAxises);
}

namespace {

// The signed 64-bit index lets negative values be refused before the conversion to size_t, where
// -1 would become a huge number. Only -1 can stand for none, and only if the caller allows it.
void CheckIndex(int64_t index, size_t count, bool mayBeNone, std::string_view what) {
    if ((mayBeNone && index == -1) || (index >= 0 && static_cast<size_t>(index) < count))
        return;
    throw std::runtime_error(fmt::format("{} {} names none of the {} there are", what, index, count));
}

} // namespace

void OcclusionData::OnLoaded() {
    for (const RendererSetsIds& set : SerializedRendererSetsIds) {
        CheckIndex(set.OnMeshRenderersIndex, SerializedMeshRenderersIds.size(), true, "a set's list");
        CheckIndex(set.OffMeshRenderersIndex, SerializedMeshRenderersIds.size(), true, "a set's list");
    }
    for (const CellsRendererSets& cell : SerializedCellsRenderersSets) {
        for (const int32_t set : {cell.XRenderersSetsIndex, cell.YRenderersSetsIndex, cell.ZRenderersSetsIndex})
            CheckIndex(set, SerializedRendererSetsIds.size(), false, "a cell's set");
    }
    // With each dimension at most 4096 the product stays within 2^36 and cannot overflow. A grid
    // of 2 x 3 x 4 needs 24 entries; one with a 0 dimension needs none.
    int64_t positions = 1;
    for (const int dimension : CellsGridDimensions) {
        if (dimension < 0 || dimension > 4096)
            throw std::runtime_error(fmt::format("a grid of {} cells along an axis is out of range", dimension));
        positions *= dimension;
    }
    if (std::ssize(SerializedCells) != positions)
        throw std::runtime_error(fmt::format("the grid of {} x {} x {} cells lists {}", CellsGridDimensions[0],
                                             CellsGridDimensions[1], CellsGridDimensions[2], SerializedCells.size()));
    for (const int32_t cell : SerializedCells)
        CheckIndex(cell, SerializedCellsRenderersSets.size(), false, "a grid position's cell");
    for (int axis = 0; axis < 3; ++axis) {
        if (!(CellSize[axis] > 0.0f) || !std::isfinite(CellSize[axis]) || !std::isfinite(CellsGridOrigin[axis]))
            throw std::runtime_error("the cells' size must be above 0, and the grid's origin finite");
    }
}

} // namespace Orvo::Velmora
