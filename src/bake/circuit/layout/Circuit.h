// All that is worked out about a circuit's shape. The files for the race and the scenery are both written from this.
#pragma once

#include "bake/circuit/layout/Pace.h"
#include "bake/circuit/layout/Verge.h"

namespace Orvo::Bake {

/// A place on a starting grid. The station is negative: it lies before the finish line.
struct GridSlot {
    int Station = 0;
    float Offset = 0.0f;
};

struct Circuit {
    static constexpr int GridSize = 30;

    /// Throws DataError.
    Circuit(CircuitDescription description, Bake::Pace pace);

    int Count() const { return Road.Count(); }
    float Length() const { return StationSpacing * static_cast<float>(Count()); }
    float IdealTime(int from, int to) const { return RidingTime(Line, Speeds, from, to); }
    float IdealLapTime() const { return IdealTime(0, Count()); }
    Vec3 BarrierFoot(int station, Side side) const { return Road[station].Beyond(side, Verges[side][station].Barrier); }
    /// The outside of the first corner.
    Side PoleSide() const { return Corners.empty() ? Side::Left : Opposite(Corners.front().Inside); }
    /// Pole first, in staggered rows of three.
    std::vector<GridSlot> Grid(float metresBeforeLine = 6.0f) const;
    /// The stations at which the ideal lap starts to brake hard, each with the one at which it has finished.
    std::vector<std::pair<int, int>> BrakingZones() const;
    /// The address of one of its generated files.
    std::string File(std::string_view name) const { return "tracks/" + Description.Id + "/" + std::string(name); }

    CircuitDescription Description;
    Bake::Pace Pace;
    Centreline Road;
    Loop<float> LineOffsets; ///< Of the racing line, to the right.
    Loop<Vec3> Line;
    Loop<float> Speeds; ///< Of the ideal lap, in m/s.
    std::vector<Corner> Corners;
    BySide<Loop<Verge>> Verges;
};

} // namespace Orvo::Bake
