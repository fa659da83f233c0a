// Finds the texts that a player would miss.
#pragma once

#include "bake/pack/BundleLayout.h"

namespace Orvo::Bake {

/// A complaint for each text id that a language lacks while another has it, and for each that data names and no
/// language has. Data names one in any field that ends in "TextId", and in the name fields of database rows.
std::vector<std::string> CheckTexts(const std::map<BundleId, BundleFiles>& bundles);

} // namespace Orvo::Bake
