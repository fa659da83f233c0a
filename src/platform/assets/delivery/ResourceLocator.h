// Answers which locations of one catalog a key stands for. A key is an address, with or without a sub-object, or a
// label.
#pragma once

#include "platform/assets/delivery/ContentCatalog.h"

#include <map>

namespace Platform {

class ResourceLocator {
public:
    explicit ResourceLocator(ContentCatalog catalog);

    const ContentCatalog& Catalog() const { return m_catalog; }
    /// Null for a key that the catalog does not know.
    const Locations* Locate(std::string_view key) const;

private:
    ContentCatalog m_catalog;
    std::map<std::string, Locations, std::less<>> m_locations;
};

} // namespace Platform
