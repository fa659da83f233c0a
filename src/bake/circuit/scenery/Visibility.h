// Works out, for the cells of a grid of columns around the road, which scenery a camera can see from there, and writes
// it as the track's occlusion data. What hides scenery is the land, and the buildings on it: a box of a mesh counts as
// hidden from a point when the land's horizon, seen from there, stands clear above all of it, and a mesh is hidden from
// a cell when all its boxes are from every point of the cell at every height at which cameras ride. That holds whatever
// the lens, so a mesh's draw distance, which a long lens stretches, plays no part. Cells away from the road hide
// nothing.
#pragma once

#include "bake/circuit/layout/Circuit.h"
#include "bake/circuit/scenery/Delaunay.h"
#include "platform/graphics/Glb.h"
#include "visuals/occlusion/OcclusionData.h"

namespace Orvo::Bake {

struct VisibilityInput {
    const Circuit& Road;
    std::span<const Vec3> LandPoints;
    std::span<const Triangle> LandTriangles;
    /// The meshes of the renderers, in the order of the scene's renderer table.
    std::span<const NamedMesh> Meshes;
    /// For each mesh, whether it hides what is behind it as the land does, up to its roofs. Only those wide enough
    /// to stand in the land's lattice do: a thin wall or a bridge over the road does not.
    std::vector<bool> Solid;
};

Asset<Velmora::OcclusionData> BakeVisibility(const VisibilityInput& input);

} // namespace Orvo::Bake
