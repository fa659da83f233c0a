// The bike's components as the catalog tags its kits: "engine", "suspension", "brakes", "tires" and "exhaust". Tags
// compare exactly, in lower case; "all" and every other tag name no component.
#pragma once

#include "db/BikeStatusData.h"

#include <ranges>
#include <string_view>

namespace Orvo::VKZ::BikeComponentTypeUtils {

/// Empty for `None`.
std::string_view ToBackendTag(BikeComponentType type);
/// `None` for a tag of no component.
BikeComponentType FromBackendTag(std::string_view tag);

/// Lazily, leaving out what maps to nothing.
auto ToBackendTags(std::ranges::input_range auto&& types) {
    return types | std::views::transform([](BikeComponentType type) { return ToBackendTag(type); }) |
           std::views::filter([](std::string_view tag) { return !tag.empty(); });
}
auto FromBackendTags(std::ranges::input_range auto&& tags) {
    return tags | std::views::transform([](const auto& tag) { return FromBackendTag(tag); }) |
           std::views::filter([](BikeComponentType type) { return type != BikeComponentType::None; });
}

} // namespace Orvo::VKZ::BikeComponentTypeUtils
