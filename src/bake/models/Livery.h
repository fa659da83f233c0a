// One rider's colours, number and name, which a design's paint scheme turns into a texture.
#pragma once

#include "bake/driver/Job.h"
#include "core/Namespaces.h"
#include "platform/math/Color.h"

#include <array>

namespace Orvo::Bake {

inline constexpr const char* LiveryFile = "designs/liveries.yaml";
inline constexpr const char* SponsorFile = "designs/sponsors.yaml";

struct Livery {
    /// The names by which designs ask for a rider's own colours. The last two are legible on the first two.
    static constexpr std::array<std::string_view, 5> ColorNames{"Main", "Second", "Trim", "OnMain", "OnSecond"};

    /// The place of a name in ColorNames.
    static std::optional<size_t> FindColor(std::string_view name);

    std::string Id;
    std::string Name;
    std::string Number;
    std::string Maker; ///< The id of the bike.
    std::string Pattern;
    std::vector<std::string> Sponsors; ///< Two, by their ids in designs/sponsors.yaml.
    std::array<Color, ColorNames.size()> Colors;
};

/// Joins the livery file with the riders' rows in the database.
std::vector<Livery> ReadLiveries(Job& job);

} // namespace Orvo::Bake
