// Puts a design's parts together into one mesh for each joint and level of detail.
#pragma once

#include "bake/models/Atlas.h"

namespace Orvo::Bake {

struct Piece {
    std::string Joint;
    size_t Level = 0;
    MeshData Mesh; ///< In the joint's space. Glass, if there is any, is a second sub-mesh.
};

/// The finest level first.
std::vector<Piece> Assemble(const Design& design, const Atlas& atlas);

/// A part without its lining, in the model's space.
MeshData BuildOutside(const Part& part, const Design::Level& level, const Atlas& atlas);

} // namespace Orvo::Bake
