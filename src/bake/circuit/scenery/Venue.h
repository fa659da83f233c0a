// Decides where the buildings and signs go. Whatever has no room, because another leg is near, is left out.
#pragma once

#include "bake/circuit/scenery/Terrain.h"

namespace Orvo::Bake {

/// Gives the land that was built on.
std::vector<Site> AddVenue(Scenery& scenery, const Circuit& circuit, const Landscape& landscape);

} // namespace Orvo::Bake
