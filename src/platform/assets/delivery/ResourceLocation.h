// Where a piece of content is, who fetches it, and what must be fetched before it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

/// What identifies one version of a bundle. `Name` and `Hash` are safe as file names.
struct BundleRequest {
    bool operator==(const BundleRequest&) const = default;

    std::string Name;
    std::string Hash;
    std::uint32_t Crc = 0;  ///< CRC-32 of the whole file.
    std::uint64_t Size = 0; ///< Bytes.
};

enum class ResourceType { Asset, Bundle, Text, Catalog, Locator };

struct ResourceLocation;
using Location = std::shared_ptr<const ResourceLocation>;
using Locations = std::vector<Location>;

struct ResourceLocation {
    std::string PrimaryKey; ///< What the content is called. Errors quote this.
    std::string InternalId; ///< What the provider fetches. It may be a signed address: never log it.
    std::string ProviderId;
    ResourceType Type = ResourceType::Asset;
    Locations Dependencies;
    std::optional<BundleRequest> Data; ///< Only bundles have it.
};

} // namespace Platform
