// A file of data/tracks/, as written. docs/circuits.md describes it.
#pragma once

#include "core/Namespaces.h"
#include "platform/math/Math.h"
#include "platform/reflect/DataNode.h"

namespace Orvo::Bake {

inline constexpr const char* CircuitFiles = "tracks/*.yaml";

struct CircuitDescription {
    struct Point {
        Vec3 Position;
        float WidthLeft = 0.0f;
        float WidthRight = 0.0f;
        DataNode Source; ///< For complaints.
    };

    /// Throws DataError, also for points that are too near, too far apart, too narrow or too wide.
    static CircuitDescription Parse(std::string_view text, const std::string& address);

    /// Throws DataError, naming the place and the line of the point nearest to it.
    [[noreturn]] void FailAt(Vec3 place, std::string_view complaint) const;

    std::string Id; ///< The file's name.
    std::string Name;
    std::string LongName;
    std::string Location;
    std::string Country;
    std::string Landscape = "parkland";
    std::vector<Point> Points; ///< In riding order, from the finish line.
};

} // namespace Orvo::Bake
