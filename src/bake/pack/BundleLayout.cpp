/*
 * Sorts addresses into bundles by their top folder, after taking off and noting a leading
 * downloads/.
 */
#include "bake/pack/BundleLayout.h"

#include "bake/driver/Generator.h"
#include "platform/assets/delivery/ContentCatalog.h"

#include <stdexcept>

namespace Orvo::Bake {

BundleId BundleOf(const std::string& address) {
    constexpr std::string_view Downloads = "downloads/";
    const bool isDownload = address.starts_with(Downloads);
    const std::string rest = address.substr(isDownload ? Downloads.size() : 0);
    // downloads/cars/a.png gives {true, cars} and cars/a.png gives {false, cars}, while
    // downloads/a.png has no folder left and throws.
    const size_t slash = rest.find('/');
    if (slash == rest.npos || !Platform::IsPlainName(rest.substr(0, slash)))
        throw std::runtime_error(address + ": a file must be in a folder with a plain name, which names its bundle");
    return {isDownload, rest.substr(0, slash)};
}

std::map<BundleId, std::vector<std::string>> LayOutBundles(const std::vector<std::string>& addresses) {
    std::map<BundleId, std::vector<std::string>> bundles;
    for (const std::string& address : addresses) {
        // Tested first, so that a description outside a usable folder does not make BundleOf
        // throw.
        if (!Generator::IsDescription(address))
            bundles[BundleOf(address)].push_back(address);
    }
    return bundles;
}

} // namespace Orvo::Bake
