// Finds what would make two riders of one race look the same.
#pragma once

#include "bake/pack/BundleLayout.h"

namespace Orvo::Bake {

/// A complaint, with file and line, for each database row whose `RaceNumber` an earlier row already has. Shipped and
/// downloaded riders can meet on one grid, so all bundles count as one roster.
std::vector<std::string> CheckRaceNumbers(const std::map<BundleId, BundleFiles>& bundles);

} // namespace Orvo::Bake
