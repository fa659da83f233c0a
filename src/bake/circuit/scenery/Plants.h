// Trees, bushes and boulders: solid shapes of a few dozen triangles, shaded in their vertices.
#pragma once

#include "bake/circuit/scenery/Terrain.h"

namespace Orvo::Bake {

/// Most go where they will be seen: in the woods nearest the road.
void AddPlants(Scenery& scenery, const Terrain& terrain, const Landscape& landscape, int count);

} // namespace Orvo::Bake
