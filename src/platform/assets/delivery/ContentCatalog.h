// A catalog lists bundles and the files in each. It is stored as JSON; docs/content.md has the format.
#pragma once

#include "platform/assets/delivery/ResourceLocation.h"

#include <string_view>

namespace Platform {

struct ContentCatalog {
    struct BundleEntry {
        BundleRequest Request;
        std::string InternalId;
        std::string ProviderId;
        std::vector<std::string> Labels; ///< They apply to every file of the bundle.
        std::vector<std::string> Files;
    };

    /// Where newer versions of the catalog are published.
    struct UpdateSource {
        std::string CatalogId;
        std::string HashId; ///< A text file that holds the Hash() of the published catalog.
        std::string HashProviderId;
    };

    /// Throws ContentError unless the text is a whole and sound catalog.
    static ContentCatalog FromJson(std::string_view text);
    std::string ToJson() const;
    std::string Hash() const;

    std::string Name;
    std::vector<BundleEntry> Bundles;
    std::optional<UpdateSource> Updates;
};

/// Letters, digits, "-" and "_": what a catalog, a bundle or a hash may be called, since they name files.
bool IsPlainName(std::string_view name);

} // namespace Platform
