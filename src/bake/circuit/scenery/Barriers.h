// Guard rails along the straights; walls with adverts behind the gravel traps, and under a debris fence at the start.
#pragma once

#include "bake/circuit/layout/Circuit.h"
#include "bake/circuit/scenery/Scenery.h"

namespace Orvo::Bake {

void AddBarriers(Scenery& scenery, const Circuit& circuit, const std::vector<int>& rows);

} // namespace Orvo::Bake
