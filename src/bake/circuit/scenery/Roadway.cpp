/*
 * Builds the ground between the barriers, and the paint and kerbs on it. ChooseRows first picks
 * the stations where a cross-section is needed, leaving out those that a straight stretch would
 * pass closely enough. AddRoadway then joins each pair of neighbouring rows with bands of asphalt,
 * grass and gravel. Kerbs and marks are laid from station to station instead, slightly above the
 * road. Stations are looked up one before the first and beyond the last, so the code relies on a
 * Loop wrapping its index.
 */
#include "bake/circuit/scenery/Roadway.h"

namespace Orvo::Bake {
namespace {

constexpr int LongestRow = StationsIn(16.0f);
// Has to stay below MarkLift. Marks follow the true stations while the road may run up to 0.012 m
// off between rows, and a lift of 0.02 m still clears that.
constexpr float HeightTolerance = 0.012f;
constexpr float EdgeTolerance = 0.05f;
constexpr float VergeTolerance = 0.3f;

constexpr float EdgeLineWidth = 0.28f;
constexpr float RubberReach = 2.0f; ///< To each side of the racing line.
constexpr float StripedShareOfKerb = 0.58f;
constexpr float MarkLift = 0.02f; ///< Clear of the road, whatever its rows cut short.
constexpr Color LinePaint = Color::FromHex(0xF4F4EE);
constexpr Color DarkPaint = Color::FromHex(0x1C1C20);

/// Textures are stretched along the road. Seen at a flat angle, they would otherwise blur within a few metres.
constexpr Vec2 AsphaltTile{5.0f, 24.0f};
constexpr Vec2 GrassTile{7.0f, 28.0f};
constexpr Vec2 GravelTile{7.0f, 12.0f};

/// A point of a cross-section.
struct Stop {
    float Offset;
    Color Paint;
};

/// The land is triangulated freely, and follows a barrier's edge only if a circle through its ends holds no other
/// point. Between two close legs, that circle must bulge into the road.
float LongestBarrierEdge(const Circuit& circuit, int station, Side side) {
    // For a circle cut by a chord, the square of half the chord equals the product of the bulges
    // on its two sides. Here these are the road's width and the space between Barrier and Room.
    // With 12 m of road and 3 m of space, half the chord is 6 m and the edge may be 12 m long.
    const Verge& verge = circuit.Verges[side][station];
    const BySide<float>& width = circuit.Road[station].Width;
    return 2.0f * std::sqrt((width.Left + width.Right) * (verge.Room - verge.Barrier));
}

bool IsStraightEnough(const Circuit& circuit, int from, int to) {
    // Checks just the stations between the ends, against a straight line from one end to the
    // other. Neighbouring stations have none between them, so a row of one step passes and
    // ChooseRows can always move on.
    for (int i = from + 1; i < to; ++i) {
        const float t = static_cast<float>(i - from) / static_cast<float>(to - from);
        for (const Side side : BothSides) {
            // The limit is taken at each station on the way, so the tightest spot decides.
            if (StationSpacing * static_cast<float>(to - from) > LongestBarrierEdge(circuit, i, side))
                return false;
            // How far a station's true point lies from the straight line, at a given distance
            // beyond the road's edge. With ends at 10 and 14, station 11 is compared with the
            // point a quarter of the way along.
            const auto error = [&](auto distanceOf) {
                const auto at = [&](int k) {
                    return circuit.Road[k].Beyond(side, distanceOf(circuit.Verges[side][k]));
                };
                return at(i) - Math::Lerp(at(from), at(to), t);
            };
            const Vec3 edge = error([](const Verge&) { return 0.0f; });
            // Height at the road's edge is held tighter than sideways drift, because the marks lie
            // so close above it. The gravel and the barrier may stray further.
            if (std::abs(edge.y) > HeightTolerance || Math::Length(edge) > EdgeTolerance ||
                Math::Length(error(std::mem_fn(&Verge::GravelEnd))) > VergeTolerance ||
                Math::Length(error(std::mem_fn(&Verge::Barrier))) > VergeTolerance)
                return false;
        }
    }
    return true;
}

class RoadwayBuilder {
public:
    RoadwayBuilder(Scenery& scenery, const Circuit& circuit, const Landscape& landscape)
        : m_scenery(scenery),
          m_circuit(circuit),
          m_landscape(landscape),
          m_rubber(Smoothed(MakeLoop(circuit.Count(), [&](int i) { return RubberAt(i); }), 12.0f)) {}

    void AddAsphalt(int from, int to) {
        AddBand(Finish::Asphalt, AsphaltTile, from, to, [&](int i) {
            const Station& station = m_circuit.Road[i];
            // The asphalt stops where the edge line begins. On a road reaching 6 m to the left,
            // both meet at an offset of -5.72.
            const float left = EdgeLineWidth - station.Width.Left, right = station.Width.Right - EdgeLineWidth;
            const auto stop = [&](float offset, float shade) {
                offset = Math::Clamp(offset, left, right);
                // The offset is tripled for the noise alone, so that patches also vary across the
                // narrow road.
                const float patches = Math::Lerp(0.93f, 1.07f, MapNoise(station.At(3.0f * offset), 37.0f));
                return Stop{offset, Shaded(m_landscape.Asphalt, shade * patches)};
            };
            const float line = m_circuit.LineOffsets[i];
            // Keeps the stops in order when the racing line runs near an edge. With the left at
            // -5.72 and the line at -5, the margin shrinks to 0.648 and the stop lands at -5.648,
            // still inside.
            const float margin = std::min({RubberReach, 0.9f * (line - left), 0.9f * (right - line)});
            // There are five stops whatever the shape of the road, since AddBand needs as many at
            // one end as at the other.
            return std::vector{stop(left, 1.05f), stop(line - margin, 0.98f), stop(line, 1.0f - m_rubber[i]),
                               stop(line + margin, 0.98f), stop(right, 1.05f)};
        });
    }

    void AddVerge(Side side, int from, int to) {
        const Loop<Verge>& verges = m_circuit.Verges[side];
        // The stops come as distances outward from the road's edge, and leave as offsets from left
        // to right.
        const auto band = [&](Finish finish, Vec2 tile, auto stopsOf) {
            AddBand(finish, tile, from, to, [&](int i) {
                std::vector<Stop> stops = stopsOf(verges[i]);
                for (Stop& stop : stops) {
                    // Has to come before the offset is rewritten, as Beyond expects the distance
                    // from the edge. The stop's own paint acts as a tint on the grass.
                    if (finish == Finish::Grass)
                        stop.Paint = stop.Paint * m_landscape.GrassAt(m_circuit.Road[i].Beyond(side, stop.Offset));
                    stop.Offset = SignOf(side) * (m_circuit.Road[i].Width[side] + stop.Offset);
                }
                // Going outward on the left means going from right to left. With 6 m of road,
                // distances 0 and 4 become -6 and -10, and reversing them restores the order that
                // keeps the faces upward.
                if (side == Side::Left)
                    std::ranges::reverse(stops);
                return stops;
            });
        };
        using Stops = std::vector<Stop>;
        constexpr Color Open = Color::White, Worn{1.0f, 0.92f, 0.86f}, UnderBarrier{0.78f, 0.8f, 0.8f};

        band(Finish::Paint, AsphaltTile,
             [](const Verge&) { return Stops{{-EdgeLineWidth, LinePaint}, {0.0f, LinePaint}}; });
        band(Finish::Grass, GrassTile, [&](const Verge& v) { return Stops{{0.0f, Worn}, {v.GravelStart, Open}}; });
        band(Finish::Grass, GrassTile,
             [&](const Verge& v) { return Stops{{v.GravelEnd, Open}, {v.Barrier, UnderBarrier}}; });
        // Gravel at one end is enough, so that a trap can begin and finish between two rows.
        if (verges[from].HasGravel() || verges[to].HasGravel())
            band(Finish::Gravel, GravelTile, [&](const Verge& v) {
                return Stops{{v.GravelStart, m_landscape.Gravel}, {v.GravelEnd, Shaded(m_landscape.Gravel, 0.92f)}};
            });
    }

    /// One stripe, from a station to the next.
    void AddKerb(Side side, int station) {
        const Loop<Verge>& verges = m_circuit.Verges[side];
        // A width of zero at just one end still gives a stripe, which tapers to a point.
        if (verges[station].Kerb + verges[station + 1].Kerb == 0.0f)
            return;
        // The kerb rises from the road to a crest at StripedShareOfKerb and falls again to its
        // outer edge. The exact comparison works because strip passes that same constant. The
        // small shift inward covers the gap that the road's edge may leave between rows.
        const auto at = [&](int i, float share) {
            const float height = MarkLift + (share == StripedShareOfKerb ? Verge::KerbHeight : 0.0f);
            return m_circuit.Road[i].Beyond(side, share * verges[i].Kerb - EdgeTolerance) + Math::Up * height;
        };
        const auto strip = [&](float inner, float outer, Color paint) {
            // Swapped on the left, so that the corners run the same way round on both sides.
            const auto [left, right] = side == Side::Right ? std::pair(inner, outer) : std::pair(outer, inner);
            Mark(paint, at(station, left), at(station + 1, left), at(station + 1, right), at(station, right));
        };
        strip(0.0f, StripedShareOfKerb, m_landscape.Kerb.at(static_cast<size_t>(station % 2)));
        strip(StripedShareOfKerb, 1.0f, m_landscape.KerbStrip);
    }

    void AddFinishLine() {
        constexpr int Columns = 20, Rows = 3;
        const BySide<float>& width = m_circuit.Road[0].Width;
        // The squares fill the road's full width and the length of one station. On 12 m of road
        // each is 0.6 m wide.
        const Vec2 size((width.Left + width.Right) / Columns, StationSpacing / Rows);
        for (int row = 0; row < Rows; ++row)
            for (int column = 0; column < Columns; ++column)
                MarkArea(0, Vec2(-width.Left, 0.0f) + Vec2(column, row) * size, size,
                         (row + column) % 2 ? DarkPaint : LinePaint);
    }

    /// A bracket ahead of the front wheel.
    void AddGridMark(const GridSlot& slot) {
        // The bar lies from 1.4 to 1.68 m ahead of the station, and its two legs reach back to 0.2
        // m.
        constexpr float HalfWidth = 0.8f, Stroke = 0.14f, Start = 0.2f, Bar = 1.4f;
        MarkArea(slot.Station, {slot.Offset - HalfWidth, Bar}, {2.0f * HalfWidth, 2.0f * Stroke}, LinePaint);
        for (const float x : {-HalfWidth, HalfWidth - Stroke})
            MarkArea(slot.Station, {slot.Offset + x, Start}, {Stroke, Bar - Start}, LinePaint);
    }

private:
    /// How much the tyres have darkened the racing line: most where they brake and turn.
    float RubberAt(int i) const {
        const float speed = m_circuit.Speeds[i];
        const float turning =
            speed * speed * std::abs(CurvatureThrough(m_circuit.Line[i - 1], m_circuit.Line[i], m_circuit.Line[i + 1]));
        return Math::Lerp(0.13f, 0.3f, m_circuit.Speeds[i + 1] < speed ? 1.0f : turning / Gravity);
    }

    /// The stops run from left to right.
    void AddBand(Finish finish, Vec2 tile, int from, int to, const std::function<std::vector<Stop>(int)>& stopsAt) {
        MeshData& mesh = m_scenery.MeshAt(Tier::Ground, finish, m_circuit.Road[from].Position);
        // Rounded to a whole number of tiles per lap, so that the texture meets itself at the
        // start. A lap of 5000 m with tiles of 24 m gets 208 of them.
        const float tilesPerStation = std::round(m_circuit.Length() / tile.y) / static_cast<float>(m_circuit.Count());
        for (const int i : {from, to}) {
            const Station& station = m_circuit.Road[i];
            const Vec3 normal =
                Math::Normalized(Math::Cross(m_circuit.Road[i + 1].Position - station.Position, station.Right));
            const std::vector<Stop> stops = stopsAt(i);
            for (const Stop& stop : stops) {
                const auto here = static_cast<uint32_t>(mesh.Vertices.size());
                // The same stop in the row before, which holds only if both rows have equally many
                // stops. It is used at the second row alone; at the first, there is nothing behind
                // yet.
                const uint32_t behind = here - static_cast<uint32_t>(stops.size());
                // Uses the station number as given, so the last row gets the full count of tiles
                // and not zero, although it lies on the first.
                const Vec2 uv(stop.Offset / tile.x, static_cast<float>(i) * tilesPerStation);
                mesh.Vertices.push_back({station.At(stop.Offset), normal, uv, stop.Paint.Packed()});
                if (i == to && &stop != &stops.front())
                    mesh.Indices.insert(mesh.Indices.end(), {behind - 1, here - 1, here, behind - 1, here, behind});
            }
        }
    }

    void Mark(Color paint, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
        MeshBuilder builder(m_scenery.MeshAt(Tier::Marks, Finish::Paint, a));
        builder.Paint = paint;
        builder.Quad(a, b, c, d);
    }

    /// The corner is given as (offset to the right, metres ahead of the station).
    void MarkArea(int station, Vec2 corner, Vec2 size, Color paint) {
        const auto at = [&](float across, float along) {
            const Vec2 place = corner + size * Vec2(across, along);
            // Each corner is placed between this station and the next at its own offset, so that a
            // mark bends and tilts with the road.
            return Math::Up * MarkLift + Math::Lerp(m_circuit.Road[station].At(place.x),
                                                    m_circuit.Road[station + 1].At(place.x), place.y / StationSpacing);
        };
        Mark(paint, at(0, 0), at(0, 1), at(1, 1), at(1, 0));
    }

    Scenery& m_scenery;
    const Circuit& m_circuit;
    const Landscape& m_landscape;
    // Must stay declared after m_circuit, because its initial value is computed by RubberAt, which
    // reads the circuit.
    Loop<float> m_rubber;
};

} // namespace

std::vector<int> ChooseRows(const Circuit& circuit) {
    // The rows climb from 0 to Count inclusive. The last one is the first station again, which
    // closes the lap.
    std::vector<int> rows{0};
    while (rows.back() < circuit.Count()) {
        const int from = rows.back();
        int to = from + 1;
        // Stretches the row one station at a time and keeps the last length that passed, up to
        // LongestRow or the end of the lap.
        while (to < std::min(from + LongestRow, circuit.Count()) && IsStraightEnough(circuit, from, to + 1))
            ++to;
        rows.push_back(to);
    }
    return rows;
}

void AddRoadway(Scenery& scenery, const Circuit& circuit, const Landscape& landscape, const std::vector<int>& rows) {
    RoadwayBuilder builder(scenery, circuit, landscape);
    for (size_t row = 1; row < rows.size(); ++row) {
        builder.AddAsphalt(rows[row - 1], rows[row]);
        for (const Side side : BothSides)
            builder.AddVerge(side, rows[row - 1], rows[row]);
    }
    // Goes through the stations and not the rows, as each station carries one stripe of the kerb.
    for (int station = 0; station < circuit.Count(); ++station)
        for (const Side side : BothSides)
            builder.AddKerb(side, station);
    builder.AddFinishLine();
    for (const GridSlot& slot : circuit.Grid())
        builder.AddGridMark(slot);
}

} // namespace Orvo::Bake
