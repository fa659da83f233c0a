// The surfaces that bikes touch: without gaps from barrier to barrier, and as fine as the stations.
#pragma once

#include "bake/circuit/layout/Circuit.h"
#include "platform/graphics/Glb.h"

namespace Orvo::Bake {

/// Road, Kerb, Grass, Gravel and Wall, named after their physic materials. Those that a circuit lacks are left out.
std::vector<NamedMesh> BuildCollision(const Circuit& circuit);

} // namespace Orvo::Bake
