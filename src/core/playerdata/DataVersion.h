// A dotted version number of two to four parts. A missing part counts below any present one, so 1.2 is below 1.2.0.
#pragma once

#include <compare>
#include <optional>
#include <string_view>
#include <vector>

namespace Orvo::Velmora {

struct DataVersion {
    static std::optional<DataVersion> Parse(std::string_view text);

    auto operator<=>(const DataVersion&) const = default;

    std::vector<int> Parts;
};

} // namespace Orvo::Velmora
