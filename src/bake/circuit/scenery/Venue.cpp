/*
 * Decides where the buildings and signs of a circuit stand, and has Props build them. Buildings
 * beside the track must first claim their land, which fails if it touches the circuit or an
 * earlier claim. The steps therefore run from the most to the least important: start area, braking
 * zones, corner furniture. Gantry, bridges and braking boards claim nothing. The claimed circles
 * are returned as the sites.
 */
#include "bake/circuit/scenery/Venue.h"

#include "bake/circuit/scenery/Props.h"
#include "bake/circuit/scenery/Textures.h"

namespace Orvo::Bake {
namespace {

constexpr int Garages = 7;
constexpr int MainGrandstands = 5;
constexpr int CornersWithStands = 4;
// Negative, as it lies before the line. It is used as an index as it stands, so the circuit's
// lists must wrap.
constexpr int PitStart = -StationsIn(110.0f);
constexpr int GantryStation = StationsIn(8.0f); ///< Ahead of the line, where the front row can see it.
constexpr int BridgeSpacing = StationsIn(650.0f);
constexpr float LongestBridge = 34.0f;
// Curvature is one over the radius, so bends wider than 500 m pass as straight.
constexpr float StraightEnough = 1.0f / 500.0f;
constexpr float BoardFromEdge = 4.6f;

class Planner {
public:
    Planner(Scenery& scenery, const Circuit& circuit, const Landscape& landscape)
        : m_circuit(circuit), m_props(scenery, landscape.Accent) {}

    void AddStartArea() {
        // The pits take the roomier side, the right one if both are equal.
        const Side pits = RoomAtStart(Side::Right) >= RoomAtStart(Side::Left) ? Side::Right : Side::Left;
        for (int i = 0; i < Garages; ++i) {
            // The position depends on i alone, so a refused garage leaves a gap and the others
            // stay in place.
            if (const auto at = Claim(PitStart + i * StationsIn(Props::GarageSize.x), pits, 1.5f, Props::GarageSize)) {
                m_props.Garage(*at);
                // The tower belongs to the last garage but one, and is left out if that one found
                // no land.
                if (i == Garages - 2)
                    m_props.ControlTower(*at);
            }
        }
        AddGrandstands(PitStart, Opposite(pits), MainGrandstands);
        m_props.StartGantry(Facing(GantryStation, 0.0f), -Reach(GantryStation, Side::Left),
                            Reach(GantryStation, Side::Right));
    }

    /// Crowds gather where the bikes brake hardest.
    void AddBrakingZones() {
        std::vector<std::pair<int, int>> zones = m_circuit.BrakingZones();
        // Sorted by speed at the end minus speed at the start, which is negative, so the greatest
        // loss comes first: 80 to 20 gives -60 and goes before 60 to 40 with -20. Equal zones keep
        // their order.
        std::ranges::stable_sort(zones, {},
                                 [&](const auto& z) { return m_circuit.Speeds[z.second] - m_circuit.Speeds[z.first]; });
        for (int rank = 0; const auto& [start, end] : zones) {
            const auto corner = std::ranges::find_if(
                m_circuit.Corners, [&](const Corner& c) { return c.Entry > start && c.Entry <= end; });
            if (corner == m_circuit.Corners.end())
                continue;
            AddBoards(*corner);
            // Counts only zones that lead into a corner; those skipped above use up no rank.
            if (rank++ < CornersWithStands)
                AddGrandstands(corner->Entry + StationsIn(10.0f), Opposite(corner->Inside), 3);
        }
    }

    void AddCornerFurniture() {
        for (const Corner& corner : m_circuit.Corners) {
            // On the outside, halfway through the corner and 16 m past its exit. With entry 100
            // and exit 140 the first is at station 120.
            for (const int station : {corner.Entry + (corner.Exit - corner.Entry) / 2, corner.Exit + StationsIn(16.0f)})
                if (const auto at = Claim(station, Opposite(corner.Inside), 2.0f, Props::BillboardSize))
                    m_props.Billboard(*at);
            if (const auto at = Claim(corner.Entry - StationsIn(30.0f), corner.Inside, 1.0f, Props::MarshalPostSize))
                m_props.MarshalPost(*at);
        }
    }

    void AddBridges() {
        // Stops half a spacing before the end of the lap, which keeps the last bridge away from
        // the line. Where a bridge does not fit, the next station is tried.
        for (int station = BridgeSpacing; station < m_circuit.Count() - BridgeSpacing / 2; ++station) {
            const float left = Reach(station, Side::Left), right = Reach(station, Side::Right);
            // The points 1.5 m beyond the barriers must be clear as well, or a leg could end up on
            // another stretch of the circuit that runs close by.
            if (std::abs(m_circuit.Road[station].Curvature) > StraightEnough || left + right > LongestBridge ||
                !IsOffTheCircuit(m_circuit.Road[station].At(-left - 1.5f)) ||
                !IsOffTheCircuit(m_circuit.Road[station].At(right + 1.5f)))
                continue;
            m_props.AdvertBridge(Facing(station, 0.0f), -left, right);
            station += BridgeSpacing;
        }
    }

    // The land taken so far. Claim adds to it and checks against it.
    std::vector<Site> Sites;

private:
    // From the centre line to the barrier: the half of the road on that side plus its verge.
    float Reach(int station, Side side) const {
        return m_circuit.Road[station].Width[side] + m_circuit.Verges[side][station].Barrier;
    }

    float RoomAtStart(Side side) const {
        float room = Math::MaxFloat;
        // From the first garage to half that distance past the line, 110 m before to 55 m after.
        // The narrowest place counts.
        for (int station = PitStart; station < -PitStart / 2; ++station)
            room = std::min(room, m_circuit.Verges[side][station].Room);
        return room;
    }

    /// Turned towards the riders who approach.
    Mat4 Facing(int station, float offset) const {
        return Math::Compose(m_circuit.Road[station].At(offset), m_circuit.Road[station].Heading());
    }

    // Checks every station, since a distant part of the lap may pass close by.
    bool IsOffTheCircuit(Vec3 point) const {
        for (int i = 0; i < m_circuit.Count(); ++i) {
            const Vec3 offset = point - m_circuit.Road[i].Position;
            const Side side = Math::Dot(offset, m_circuit.Road[i].Right) > 0.0f ? Side::Right : Side::Left;
            // The cross product gives the distance along the road. Without this limit, a wide
            // verge would also rule out land behind a narrower one further along.
            const bool isAbeam = std::abs(Math::Cross(offset, m_circuit.Road[i].Right).y) < 2.0f * StationSpacing;
            if (isAbeam && Math::Length(OnMap(offset)) < Reach(i, side))
                return false;
        }
        return true;
    }

    /// The placement for a building behind a barrier and parallel to it, if that land is free.
    std::optional<Mat4> Claim(int station, Side side, float setback, Vec2 size) {
        // The direction is taken over four stations of the barrier itself, which need not run
        // parallel to the road.
        const Vec3 along = m_circuit.BarrierFoot(station + 2, side) - m_circuit.BarrierFoot(station - 2, side);
        const Vec3 outwards = SignOf(side) * Math::Normalized(Math::Cross(Math::Up, along));
        // The origin is the middle of the front, with z pointing away from the track. The building
        // thus covers x from -0.5 to 0.5 of its width and z from 0 to 1 of its depth.
        const Mat4 at =
            Math::Compose(m_circuit.BarrierFoot(station, side) + outwards * setback, Math::LookRotation(outwards));
        for (const float x : {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f})
            for (const float z : {0.0f, 0.5f, 1.0f})
                if (!IsOffTheCircuit(Math::TransformPoint(at, {x * size.x, 0.0f, z * size.y})))
                    return std::nullopt;

        // The radius is half the width; the depth does not count.
        const Site site{Math::TransformPoint(at, {0.0f, 0.0f, 0.5f * size.y}), 0.5f * size.x};
        // Neighbours in a row touch, so their circles are allowed a little overlap.
        const auto overlaps = [&](const Site& other) {
            // For two buildings 10 wide the radii add up to 10, and the centres may come as near
            // as 9.5.
            return Math::Distance(OnMap(site.Center), OnMap(other.Center)) < 0.95f * (site.Radius + other.Radius);
        };
        if (std::ranges::any_of(Sites, overlaps))
            return std::nullopt;
        // Reached only after both tests, so a refused claim leaves no trace.
        Sites.push_back(site);
        return at;
    }

    /// Side by side, as far as there is room within a stretch of their own length.
    void AddGrandstands(int from, Side side, int count) {
        const int end = from + count * StationsIn(Props::GrandstandSize.x);
        // After a success the next stations are refused for overlapping, until one is far enough
        // on to touch the last stand. Obstacles push the rest along, and those that would start
        // past the end are dropped.
        for (int station = from; station < end && count > 0; ++station) {
            if (const auto at = Claim(station, side, 4.0f, Props::GrandstandSize)) {
                m_props.Grandstand(*at);
                --count;
            }
        }
    }

    void AddBoards(const Corner& corner) {
        const Side side = Opposite(corner.Inside);
        const auto isInCorner = [&](int station) {
            return std::ranges::any_of(m_circuit.Corners, [&](const Corner& c) {
                // Wrapping makes this work across the line: on a lap of 1000 stations, station 10
                // is 30 past an entry at 980.
                return m_circuit.Road.Wrap(station - c.Entry) < c.Exit - c.Entry;
            });
        };
        for (int board = 0; const int metres : BoardDistances) {
            const int station = corner.Entry - StationsIn(static_cast<float>(metres));
            // Boards are set from the nearest outwards, and the first that does not fit ends the
            // row, so no distance is missing in between. The verge must be at least 5.6 wide.
            if (isInCorner(station) || m_circuit.Verges[side][station].Barrier < BoardFromEdge + 1.0f)
                break;
            m_props.BrakingBoard(Facing(station, SignOf(side) * (m_circuit.Road[station].Width[side] + BoardFromEdge)),
                                 board++);
        }
    }

    const Circuit& m_circuit;
    Props m_props;
};

} // namespace

std::vector<Site> AddVenue(Scenery& scenery, const Circuit& circuit, const Landscape& landscape) {
    Planner planner(scenery, circuit, landscape);
    planner.AddStartArea();
    planner.AddBrakingZones();
    planner.AddCornerFurniture();
    planner.AddBridges();
    return planner.Sites;
}

} // namespace Orvo::Bake
