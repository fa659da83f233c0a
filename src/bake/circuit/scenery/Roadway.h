// The visible ground from barrier to barrier. Nothing lies under it, and little on top: layers of ground are what a
// software renderer pays most for.
#pragma once

#include "bake/circuit/layout/Circuit.h"
#include "bake/circuit/scenery/Landscape.h"
#include "bake/circuit/scenery/Scenery.h"

namespace Orvo::Bake {

/// The stations at which the ground needs a row of vertices: few on a straight, all in a hairpin. The first is 0, and
/// the last is the same place a lap later.
std::vector<int> ChooseRows(const Circuit& circuit);

/// Asphalt, verges, kerbs and the marks of the grid.
void AddRoadway(Scenery& scenery, const Circuit& circuit, const Landscape& landscape, const std::vector<int>& rows);

} // namespace Orvo::Bake
