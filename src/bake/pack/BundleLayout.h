// Which files go into which bundle. Each top folder of the data is a shipped bundle, and each folder of downloads/ one
// that is fetched on demand. A bundle's name is also its label.
#pragma once

#include <compare>
#include <map>
#include <string>
#include <vector>

namespace Orvo::Bake {

struct BundleId {
    auto operator<=>(const BundleId&) const = default;

    bool IsDownload = false;
    std::string Name;
};

/// Files with their bytes, by address.
using BundleFiles = std::map<std::string, std::string>;

/// Throws for a file whose folder cannot name a bundle.
BundleId BundleOf(const std::string& address);
/// Leaves out the files that only the bake reads.
std::map<BundleId, std::vector<std::string>> LayOutBundles(const std::vector<std::string>& addresses);

} // namespace Orvo::Bake
