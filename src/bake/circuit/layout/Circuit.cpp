/*
 * Works out everything about a circuit's shape in the constructor, each result built from the ones
 * before it: road, racing line, speeds, corners, then verges. The grid slots and braking zones are
 * read off those results on request and change nothing.
 */
#include "bake/circuit/layout/Circuit.h"

#include "bake/circuit/layout/RacingLine.h"

#include <fmt/format.h>

namespace Orvo::Bake {
namespace {

constexpr int GridColumns = 3;
constexpr int GridStagger = StationsIn(4.0f);
constexpr float GridSpread = 0.27f;  ///< From the middle column to the outer ones, as a share of the width.
constexpr float HardBraking = 12.0f; ///< m/s shed in one go.
/// Metres. Bikes that start from a tighter bend run into each other, or into its inside, at the lights.
constexpr float GridTightestRadius = 25.0f;

void CheckTheGridStands(const Centreline& road, const CircuitDescription& description) {
    // The rearmost slot when Grid is called with its default distance, so the 6 m here has to
    // match that default.
    const int first = -StationsIn(6.0f) - (Circuit::GridSize - 1) * GridStagger;
    for (int i = first; i <= 0; ++i)
        if (const float radius = 1.0f / std::abs(road[i].Curvature); radius < GridTightestRadius)
            description.FailAt(
                road[i].Position,
                fmt::format("the grid stands in a bend of {:.0f} m radius; the {:.0f} m before the finish "
                            "line must bend no tighter than {:.0f} m",
                            radius, -StationSpacing * static_cast<float>(first), GridTightestRadius));
}

} // namespace

// Members are initialised in the order Circuit.h declares them, and each reads earlier ones;
// Count() already needs Road. Reordering the declarations would read unbuilt members.
Circuit::Circuit(CircuitDescription description, Bake::Pace pace)
    : Description(std::move(description)),
      Pace(std::move(pace)),
      Road(BuildCentreline(Description)),
      LineOffsets(FindRacingLine(Road, Pace.EdgeMargin)),
      Line(MakeLoop(Count(), [&](int i) { return Road[i].At(LineOffsets[i]); })),
      Speeds(IdealSpeeds(Line, Pace)),
      Corners(FindCorners(Road)) {
    CheckTheGridStands(Road, Description);
    for (const Side side : BothSides)
        Verges[side] = LayOutVerge(Road, side, Corners, Speeds);
}

std::vector<GridSlot> Circuit::Grid(float metresBeforeLine) const {
    std::vector<GridSlot> slots;
    for (int place = 0; place < GridSize; ++place) {
        const int station = -StationsIn(metresBeforeLine) - place * GridStagger;
        const BySide<float>& width = Road[station].Width;
        // Runs 1, 0, -1 along a row, so pole stands on the pole side. With 6 m of road either
        // side, the outer columns lie 0.27 * 12 = 3.24 m from the middle.
        const float column = SignOf(PoleSide()) * static_cast<float>(1 - place % GridColumns);
        slots.push_back(
            {station, 0.5f * (width.Right - width.Left) + column * GridSpread * (width.Left + width.Right)});
    }
    return slots;
}

std::vector<std::pair<int, int>> Circuit::BrakingZones() const {
    std::vector<std::pair<int, int>> zones;
    for (int start = 0; start < Count(); ++start) {
        // Only the top of a fall in speed starts a zone. Station 0 compares with the last station,
        // so braking across the finish line is found once, and its end may exceed Count().
        if (Speeds[start - 1] > Speeds[start])
            continue;
        int end = start;
        while (Speeds[end + 1] < Speeds[end])
            ++end;
        if (Speeds[start] - Speeds[end] > HardBraking)
            zones.emplace_back(start, end);
    }
    return zones;
}

} // namespace Orvo::Bake
