// Loads every file as the game would, and gathers all that is wrong with them.
#pragma once

#include "bake/pack/BundleLayout.h"

namespace Orvo::Bake {

/// Each complaint once, as "file:line: what". Any file may name a download for later loading, but only the files of
/// its own bundle may refer to it directly. This makes a Runtime of its own, so there must be no other.
std::vector<std::string> CheckData(std::map<BundleId, BundleFiles> bundles);

} // namespace Orvo::Bake
