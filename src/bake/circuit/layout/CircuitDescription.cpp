/*
 * Reads a circuit's YAML text into a CircuitDescription and refuses centrelines outside fixed
 * limits. Each point is checked by itself first, then the spacing and the lap length are checked
 * over the closed ring. Every point keeps the node it came from, so that FailAt can tie a later
 * complaint about the road to the point nearest to it.
 */
#include "bake/circuit/layout/CircuitDescription.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace Orvo::Bake {
namespace {

/// A limit that is documented as a round figure, and applied with some slack for surveyed lines.
struct Limit {
    // The slack widens both bounds in proportion, while the message quotes the round ones: a width
    // passes from 8 * 0.88 = 7.04 m to 25 * 1.12 = 28 m.
    void Check(float value, const DataNode& source) const {
        if (value < Min * (1.0f - Slack) || value > Max * (1.0f + Slack))
            source.Fail(fmt::format("{} is {:.1f} m; it must be from {} to {} m", What, value, Min, Max));
    }

    std::string_view What;
    float Min, Max, Slack;
};

constexpr Limit Width{"the width here", 8.0f, 25.0f, 0.12f};
constexpr Limit HalfWidth{"the width to one side", 1.0f, 24.0f, 0.0f};
constexpr Limit Gap{"the distance from the previous point", 5.0f, 200.0f, 0.25f};
constexpr Limit Length{"the lap", 2000.0f, 7000.0f, 0.05f};
constexpr float MaxCoordinate = 10000.0f; ///< Further out, floats are too coarse for the wheels.
constexpr float SamePlace = 0.5f;
constexpr size_t FewestPoints = 4;

CircuitDescription::Point ReadPoint(const DataNode& node) {
    const std::span<const DataNode> numbers = node.Items(5);
    // The negated comparison also refuses NaN, which a plain "greater than" would let through. The
    // two widths go through the same test.
    for (const DataNode& number : numbers)
        if (!(std::abs(number.AsNumber()) <= MaxCoordinate))
            node.Fail(fmt::format("a circuit must lie within {} m of the origin", MaxCoordinate));
    const CircuitDescription::Point point{{numbers[0].AsFloat(), numbers[1].AsFloat(), numbers[2].AsFloat()},
                                          numbers[3].AsFloat(),
                                          numbers[4].AsFloat(),
                                          node};
    Width.Check(point.WidthLeft + point.WidthRight, node);
    // Testing the narrower side is enough to keep the centreline at least 1 m inside both edges.
    HalfWidth.Check(std::min(point.WidthLeft, point.WidthRight), node);
    return point;
}

std::vector<CircuitDescription::Point> ReadCentreline(const DataNode& list) {
    std::vector<CircuitDescription::Point> points;
    for (const DataNode& item : list.Items())
        points.push_back(ReadPoint(item));
    // This has to come before front() and back(), which need a list that is not empty.
    if (points.size() < FewestPoints)
        list.Fail("the centreline has too few points");
    // A lap may be written closed, with its first point repeated at the end. The repeat would
    // otherwise fail the gap check as a gap of almost nothing.
    if (Math::Distance(points.front().Position, points.back().Position) < SamePlace)
        points.pop_back();

    float length = 0.0f;
    // Starting from the last point makes the first gap the one across the finish line, so the
    // closing stretch is checked and counted in the lap too.
    for (Vec3 previous = points.back().Position; const CircuitDescription::Point& point : points) {
        const float gap = Math::Distance(std::exchange(previous, point.Position), point.Position);
        Gap.Check(gap, point.Source);
        length += gap;
    }
    Length.Check(length, list);
    return points;
}

} // namespace

CircuitDescription CircuitDescription::Parse(std::string_view text, const std::string& address) {
    const DataNode file = DataNode::ParseYaml(text, address);
    file.ExpectKeys({"name", "long_name", "location", "country", "landscape", "centreline"});
    const auto textOr = [&](std::string_view key, const std::string& fallback) {
        const DataNode* node = file.Find(key);
        return node ? node->AsText() : fallback;
    };

    CircuitDescription description;
    // The address "tracks/coast.yaml" gives the Id "coast", which Circuit::File uses as a folder
    // name.
    description.Id = std::filesystem::path(address).stem().string();
    description.Name = file.At("name").AsText();
    // Name must be read before this, as it stands in for a missing long name or location.
    description.LongName = textOr("long_name", description.Name);
    description.Location = textOr("location", description.Name);
    // Passing the member as its own fallback keeps the struct's default: an empty country, and
    // "parkland" for the landscape below.
    description.Country = textOr("country", description.Country);
    description.Landscape = textOr("landscape", description.Landscape);
    description.Points = ReadCentreline(file.At("centreline"));
    return description;
}

void CircuitDescription::FailAt(Vec3 place, std::string_view complaint) const {
    const auto distance = [&](const Point& point) { return Math::Distance(point.Position, place); };
    // Points must not be empty, which holds after Parse. The height counts in the distance, though
    // the message gives only x and z.
    std::ranges::min_element(Points, {}, distance)
        ->Source.Fail(
            fmt::format("at x = {}, z = {} {}", Math::RoundToInt(place.x), Math::RoundToInt(place.z), complaint));
}

} // namespace Orvo::Bake
