/*
 * Turns the rows of a trajectory text into poses that lie on the track's collider. Load splits the
 * text into rows, ParseRow checks and converts each one, and OntoSurface moves its position before
 * the pose is stored. The search and the debug drawing work on the stored nodes, so they find
 * nothing until Load has succeeded.
 */
#include "race/track/import/OldSpline.h"

#include "platform/device/Log.h"
#include "platform/graphics/DebugDraw.h"
#include "platform/physics/Physics.h"

#include <algorithm>
#include <charconv>

namespace Orvo::Velmora {
namespace {

constexpr float SurfaceReach = 300.0f; ///< Metres.

/// Empty pieces are kept.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    // Two spaces in a row give an empty token, which spoils the count of seven. A final newline
    // likewise gives an empty last row, which is skipped with a warning.
    for (size_t end = 0; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1))
        pieces.push_back(text.substr(0, end));
    pieces.push_back(text);
    return pieces;
}

bool ParseNumber(std::string_view token, float& number) {
    // Rows are split at the newline alone, so Windows line ends leave a carriage return on the
    // last token.
    if (token.ends_with('\r'))
        token.remove_suffix(1);
    // std::from_chars does not accept a leading plus.
    if (token.starts_with('+'))
        token.remove_prefix(1);
    const char* const end = token.data() + token.size();
    const auto [stop, error] = std::from_chars(token.data(), end, number);
    // The whole token must be used up, so "1.5x" fails. The finite check is needed because
    // from_chars also reads "inf" and "nan".
    return error == std::errc() && stop == end && std::isfinite(number);
}

std::optional<SplineItem> ParseRow(std::string_view row) {
    const std::vector<std::string_view> tokens = Split(row, ' ');
    std::array<float, OldSpline::NUM_FLOATS_PER_ROW> numbers{};
    if (tokens.size() == numbers.size() && tokens.front() == "#") {
        Log::Info("Found comment, Skip row");
        return std::nullopt;
    }

    bool valid = tokens.size() == numbers.size();
    for (size_t i = 0; valid && i < numbers.size(); ++i)
        valid = ParseNumber(tokens[i], numbers[i]);
    if (!valid) {
        Log::Warning("Invalid Row Detected, {0} tokens detected: raw value => {1} ", tokens.size(), row);
        return std::nullopt;
    }
    // The row has w last, while the quaternion is built with w first.
    const auto [x, y, z, qx, qy, qz, qw] = numbers;
    return SplineItem{Vec3(-x, y, z), Quat(qw, qx, qy, qz)};
}

Vec3 OntoSurface(Vec3 position, const Collider& surface) {
    // The second ray starts where the first one left the position. Without a hit the position
    // comes back unchanged.
    for (const Vec3& direction : {Math::Down, Math::Up})
        if (const std::optional<RayHit> hit = Physics::Raycast(surface, {position, direction}, SurfaceReach))
            position = hit->Point;
    return position;
}

} // namespace

bool OldSpline::Load(const Collider& trackMeshCollider) {
    // Cleared before the checks, so a failed load leaves no nodes from an earlier one.
    Nodes.clear();
    if (!SourceTrajectory) {
        Log::Error("No SourceTrajectory asset defined");
        return false;
    }
    for (const std::string_view row : Split(SourceTrajectory->Contents, '\n'))
        if (const std::optional<SplineItem> item = ParseRow(row))
            Nodes.push_back({OntoSurface(item->Position, trackMeshCollider), item->Rotation});

    if (Nodes.empty())
        Log::Error("The trajectory {0} has no valid row", SourceTrajectory->AssetName());
    return !Nodes.empty();
}

// The pointer leads into Nodes, so it must not be kept across another Load.
const SplineItem* OldSpline::GetNearestSplineItem(Vec3 point) const {
    const auto nearest = std::ranges::min_element(
        Nodes, {}, [&](const SplineItem& item) { return Math::DistanceSquared(item.Position, point); });
    return nearest == Nodes.end() ? nullptr : &*nearest;
}

void OldSpline::Render() const {
    // Steps by two to leave gaps: five nodes give the dashes 0-1 and 2-3.
    for (size_t i = 0; i + 1 < Nodes.size(); i += 2)
        DebugDraw::Line(Nodes[i].Position, Nodes[i + 1].Position, Color::Red);
}

} // namespace Orvo::Velmora
