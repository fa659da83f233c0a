/*
 * Turns stations of a finished circuit into scene nodes for grids, checkpoint gates and penalty
 * zones. CheckpointSets picks the stations from ideal times, speeds, braking zones and corners,
 * and the describing functions then place an object at each. Grids and gates share one shape: a
 * parent whose component lists its children by path, in order. Stations may be negative, meaning
 * before the finish line, so the circuit's loops must accept such an index. Penalty zones are
 * worked out apart from these, one per corner that turns sharply enough.
 */
#include "bake/circuit/race/Markers.h"

#include "bake/tools/Rounding.h"

#include <fmt/format.h>

#include <ranges>

namespace Orvo::Bake {
namespace {

constexpr int Sectors = 4;
constexpr float GateThickness = 4.0f;
constexpr float GateHeight = 16.0f;
constexpr int CameraBeforeBraking = StationsIn(20.0f);
constexpr int LessonLead = StationsIn(60.0f);
constexpr float RollingGridMetres = 230.0f;
constexpr int HandOver = -StationsIn(70.0f);
constexpr int EndCutSceneLead = StationsIn(60.0f);

constexpr float CuttableDegrees = 30.0f;
constexpr float ZoneMargin = Verge::KerbWidth + 1.0f; ///< A bike that leans over the kerb is not yet cutting.
constexpr int ZoneSides = 8;
constexpr float ZoneReach = 2.0f; ///< Above and below the road.

DataNode PlaceAt(const Station& station, float offset) {
    // The heading comes from the station's right-hand vector: pointing along +x it gives 0
    // degrees, facing +z, and pointing along -z it gives 90, facing +x.
    const float heading = std::atan2(-station.Right.z, station.Right.x) * Math::RadToDeg;
    return DataNode::Map({{"position", Rounded(station.At(offset))}, {"rotation", Rounded({0.0f, heading, 0.0f})}});
}

/// An object whose component lists the given children, in order, in one of its fields.
DataNode ListingChildren(const std::string& component, const std::string& field, std::string_view childName,
                         std::vector<DataNode> children) {
    // Both nodes are filled in one pass so that names and paths agree: the first gate is the child
    // "Gate0" and the list's first entry is "./Gate0".
    DataNode byName, paths;
    for (int index = 0; DataNode & child : children) {
        const std::string name = fmt::format("{}{}", childName, index++);
        byName.Set(name, std::move(child));
        paths.Append("./" + name);
    }
    return DataNode::Map({{component, DataNode::Map({{field, paths}})}, {"children", byName}});
}

DataNode DescribeGrid(const Circuit& circuit, const std::vector<GridSlot>& grid) {
    std::vector<DataNode> slots;
    for (const GridSlot& slot : grid)
        slots.push_back(PlaceAt(circuit.Road[slot.Station], slot.Offset));
    return ListingChildren("StartingGrid", "Points", "Slot", std::move(slots));
}

/// From barrier to barrier, since a miss costs the lap, and entered exactly at its station.
DataNode DescribeGate(const Circuit& circuit, int station) {
    const auto reach = [&](Side side) {
        return circuit.Road[station].Width[side] + circuit.Verges[side][station].Barrier;
    };
    const float left = reach(Side::Left), right = reach(Side::Right);
    DataNode gate = PlaceAt(circuit.Road[station], 0.0f);
    gate.Set("base", "circuit/checkpoint");
    // The road need not lie midway between its barriers, so the box is shifted rather than the
    // gate: reaches of 10 m left and 14 m right give a width of 24 and a centre at x = 2. Half the
    // thickness forwards puts the near face on the station.
    gate.Set("BoxCollider", DataNode::Map({{"Center", Rounded({0.5f * (right - left), 0.0f, 0.5f * GateThickness})},
                                           {"Size", Rounded({left + right, GateHeight, GateThickness})}}));
    return gate;
}

DataNode DescribeSet(const Circuit& circuit, const std::vector<int>& stations) {
    std::vector<DataNode> gates;
    for (const int station : stations)
        gates.push_back(DescribeGate(circuit, station));
    return ListingChildren("CheckpointCoordinator", "checkpoints", "Gate", std::move(gates));
}

// Seen from above, heights being ignored. The triangles that the first corner forms with each pair
// of the others cover the whole convex hull, even where the outline itself is hollow. A point is
// in a triangle if it lies on the same side of all three edges, whichever way round they run.
bool HullContains(const std::vector<Vec3>& corners, Vec3 point) {
    const auto isRightOf = [&](Vec3 from, Vec3 to) { return Math::Cross(to - from, point - from).y > 0.0f; };
    for (size_t i = 1; i < corners.size(); ++i)
        for (size_t j = i + 1; j < corners.size(); ++j)
            if (const bool side = isRightOf(corners[i], corners[j]);
                side == isRightOf(corners[0], corners[i]) && side == isRightOf(corners[j], corners[0]))
                return true;
    return false;
}

/// The inside of a corner as one convex volume, so that one cut is one penalty. None where no bike could get at it, or
/// where it would touch the road.
std::vector<Vec3> OutlineCut(const Circuit& circuit, const Corner& corner) {
    std::vector<Vec3> outline;
    bool isReachable = false;
    for (int step = 0; step <= ZoneSides; ++step) {
        // Multiplying before dividing spreads the rounding: 20 stations in 8 steps give 0, 2, 5,
        // 7, 10, 12, 15, 17 and 20, whereas dividing first would give steps of 2 and stop at 16.
        const int station = corner.Entry + (corner.Exit - corner.Entry) * step / ZoneSides;
        outline.push_back(circuit.Road[station].Beyond(corner.Inside, ZoneMargin));
        isReachable |= circuit.Verges[corner.Inside][station].Barrier > ZoneMargin;
    }
    // Tests points a metre outside both edges along the entire circuit, not just in this corner,
    // because the filled-in hull can also reach another leg of the road.
    const auto isTouched = [&](const Station& station) {
        return HullContains(outline, station.Beyond(Side::Left, 1.0f)) ||
               HullContains(outline, station.Beyond(Side::Right, 1.0f));
    };
    return isReachable && std::ranges::none_of(circuit.Road, isTouched) ? outline : std::vector<Vec3>();
}

} // namespace

CheckpointSets::CheckpointSets(const Circuit& circuit) : RollingStart{HandOver}, EndCutScene{-EndCutSceneLead} {
    const float sectorSeconds = circuit.IdealLapTime() / Sectors;
    int station = 0;
    for (int sector = 0; sector < Sectors; ++sector) {
        Lap.push_back(station);
        const int start = station;
        // Each sector runs on to the first station at which its share of the lap is used up. The
        // small overshoots add up, so the last sector is the shortest, and the check against the
        // count ends it at the line.
        for (float seconds = 0.0f; seconds < sectorSeconds && station < circuit.Count(); ++station)
            seconds += circuit.IdealTime(station, station + 1);
        // Clear of the sector's ends, or two cameras would share the end of one straight.
        const int margin = (station - start) / 5;
        // Searches the middle three fifths: a sector from station 0 to 500 is searched from 100 to
        // 399.
        const int fastest = std::ranges::max(std::views::iota(start + margin, station - margin), {},
                                             [&](int i) { return circuit.Speeds[i]; });
        SpeedCameras.push_back(fastest - CameraBeforeBraking);
    }

    const std::vector<std::pair<int, int>> zones = circuit.BrakingZones();
    // The brake lesson waits for the first braking zone, or the end of the first sector if there
    // is none, but leaves at least LessonLead after the line for the throttle lesson.
    const int brake = std::max(zones.empty() ? Lap[1] : zones.front().first, LessonLead);
    const auto next =
        std::ranges::find_if(circuit.Corners, [&](const Corner& c) { return c.Entry > brake + 2 * LessonLead; });
    // The steering gate stands half a lead before a corner that begins more than two leads after
    // the brake gate, so the two are over one and a half leads apart. Without such a corner it
    // follows one lead after.
    Tutorial = {0, brake, next == circuit.Corners.end() ? brake + LessonLead : next->Entry - LessonLead / 2};
}

DataNode DescribeGrids(const Circuit& circuit) {
    const DataNode standing = DescribeGrid(circuit, circuit.Grid());
    const DataNode rolling = DescribeGrid(circuit, circuit.Grid(RollingGridMetres));
    return DataNode::Map(
        {{"children", DataNode::Map({{"Standing", standing}, {"Solo", standing}, {"Rolling", rolling}})}});
}

DataNode DescribeCheckpoints(const Circuit& circuit) {
    const CheckpointSets sets(circuit);
    const DataNode children = DataNode::Map({{"Lap", DescribeSet(circuit, sets.Lap)},
                                             {"SpeedCameras", DescribeSet(circuit, sets.SpeedCameras)},
                                             {"RollingStart", DescribeSet(circuit, sets.RollingStart)},
                                             {"Tutorial", DescribeSet(circuit, sets.Tutorial)},
                                             {"EndCutScene", DescribeSet(circuit, sets.EndCutScene)}});
    return DataNode::Map({{"base", "circuit/checkpoints"}, {"children", children}});
}

DataNode DescribePenalties(const Circuit& circuit) {
    DataNode zones = DataNode::Map();
    for (int number = 0; const Corner& corner : circuit.Corners) {
        // Counted before the gentle corners are skipped, so names keep to the circuit's own
        // numbering: if the second corner is too slight, the third is still Turn3.
        ++number;
        if (corner.Degrees < CuttableDegrees)
            continue;
        DataNode points;
        for (const Vec3& point : OutlineCut(circuit, corner))
            for (const float height : {-ZoneReach, ZoneReach})
                points.Append(Rounded(point + Math::Up * height));
        // An empty outline appends nothing and leaves the node null, so that corner gets no zone.
        if (!points.IsNull())
            zones.Set(
                fmt::format("Turn{}", number),
                DataNode::Map({{"base", "circuit/penalty"}, {"MeshCollider", DataNode::Map({{"Points", points}})}}));
    }
    return DataNode::Map({{"name", "Penalties"}, {"children", zones}});
}

} // namespace Orvo::Bake
