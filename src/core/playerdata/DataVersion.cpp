/*
 * Turns dotted text into a list of numbers, and refuses text that is anything else.
 */
#include "core/playerdata/DataVersion.h"

#include <charconv>
#include <ranges>

namespace Orvo::Velmora {

std::optional<DataVersion> DataVersion::Parse(std::string_view text) {
    constexpr size_t MinParts = 2;
    constexpr size_t MaxParts = 4;

    DataVersion version;
    for (const auto digits : std::views::split(text, '.')) {
        int part = 0;
        const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), part);
        // "1..2" fails on its empty part, "1.2x" because end stops at the x, and a part too big
        // for an int by its error code.
        if (failure != std::errc() || end != digits.data() + digits.size() || part < 0)
            return std::nullopt;
        version.Parts.push_back(part);
    }
    // Empty text has no parts and is refused here, as are "1" and "1.2.3.4.5".
    if (version.Parts.size() < MinParts || version.Parts.size() > MaxParts)
        return std::nullopt;
    return version;
}

} // namespace Orvo::Velmora
