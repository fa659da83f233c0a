/*
 * Lays out the strip beside one edge of the road, measured outwards from that edge. The free room
 * caps the barrier's distance, and the barrier in turn decides how much gravel fits; kerbs follow
 * from the corners alone. Each of these is set over ranges of stations and then tapered, so that
 * it changes gradually along the lap.
 */
#include "bake/circuit/layout/Verge.h"

namespace Orvo::Bake {
namespace {

constexpr float MostRoom = 150.0f;
constexpr float UsableShareOfRoom = 0.8f;
constexpr float PlainBarrier = 7.5f;
constexpr float StartBarrier = 4.5f;    ///< Walls stand close along the grid.
constexpr float RunOffPerSpeed = 0.36f; ///< Metres for each m/s of the approach.
constexpr float BarrierChangePerStation = 0.7f;
constexpr float BarrierSmoothing = 6.0f;

constexpr float GravelDegrees = 30.0f; ///< Gentler corners have only grass.
constexpr float GrassBeforeGravel = 4.0f;
constexpr float GrassBehindGravel = 1.5f;
constexpr float NarrowestGravel = 2.0f;
constexpr float GravelChangePerStation = 1.2f;
constexpr float KerbChangePerStation = 0.7f;

constexpr int Approach = StationsIn(90.0f);
constexpr int RunOut = StationsIn(70.0f);
constexpr int EntryKerb = StationsIn(36.0f);
constexpr int ExitKerb = StationsIn(50.0f);
constexpr int StartStraight = StationsIn(140.0f);

/// The radius of the largest circle that touches the edge at a station from outside and holds no asphalt. It is small
/// inside a tight corner and between two legs alike.
Loop<float> FindRoom(const Centreline& road, Side side) {
    std::vector<Vec2> edges;
    for (const Station& station : road)
        edges.push_back(OnMap(station.Beyond(side, 0.0f)));
    return MakeLoop(road.Count(), [&](int i) {
        const Vec2 from = OnMap(road[i].Beyond(side, 0.0f));
        const Vec2 outwards = SignOf(side) * OnMap(road[i].Right);
        float room = MostRoom;
        for (const Vec2& edge : edges) {
            // The allowance passes over the next stations' own edges where the road widens.
            const float ahead = Math::Dot(edge - from, outwards) - 0.1f;
            const float aside = std::abs(Math::Dot(edge - from, Vec2(outwards.y, -outwards.x)));
            // A circle that touches the edge here and passes through another edge point has the
            // radius distance² / (2 * ahead): an edge 40 m straight out leaves about 20 m. Points
            // less than 10 m aside must lie clearly outwards, or the neighbours along this same
            // edge would count.
            if (ahead > 0.3f * aside || (ahead > 0.0f && aside > 10.0f))
                room = std::min(room, Math::DistanceSquared(from, edge) / (2.0f * ahead));
        }
        // On the inside of a bend the room also ends at the bend's centre: a radius of 40 m with 6
        // m of road on this side leaves 34 m.
        const float inwards = SignOf(side) * road[i].Curvature;
        return inwards > 0.0f ? std::min(room, 1.0f / inwards - road[i].Width[side]) : room;
    });
}

// Never lowers a value, so where corners overlap the larger demand wins. Both ends are included,
// and may lie before station 0 or beyond the lap.
void Raise(Loop<float>& values, int from, int to, float value) {
    for (int i = from; i <= to; ++i)
        values[i] = std::max(values[i], value);
}

Loop<float> PlaceBarrier(Side side, const std::vector<Corner>& corners, const Loop<float>& speeds,
                         const Loop<float>& room) {
    Loop<float> wanted(room.Count(), StartBarrier);
    // Leaves the closer start distance on the 140 m either side of the finish line, unless a
    // corner's run-off below raises it.
    Raise(wanted, StartStraight, room.Count() - StartStraight, PlainBarrier);
    // Only the outside gets run-off. An approach at 60 m/s to a corner of 70 degrees or more asks
    // for 7.5 + 0.36 * 60 = 29.1 m; one of 35 degrees asks for 18.3 m.
    for (const Corner& corner : corners)
        if (corner.Inside != side)
            Raise(wanted, corner.Entry - Approach / 3, corner.Exit + RunOut,
                  PlainBarrier +
                      RunOffPerSpeed * speeds[corner.Entry - Approach] * Math::Clamp01(corner.Degrees / 70.0f));

    const auto fitted = [&](const Loop<float>& distances) {
        const auto allowed = [&](int i) { return std::min(distances[i], UsableShareOfRoom * room[i]); };
        return Tapered(MakeLoop(room.Count(), allowed), BarrierChangePerStation);
    };
    // Smoothing can lift a value back over its cap, so the fit is applied again afterwards.
    // Tapering only lowers values and cannot undo the cap.
    return fitted(Smoothed(fitted(wanted), BarrierSmoothing));
}

Loop<float> PlaceKerbs(Side side, const std::vector<Corner>& corners, int count) {
    Loop<float> widths(count);
    for (const Corner& corner : corners) {
        if (corner.Inside == side) {
            Raise(widths, corner.Entry, corner.Exit, Verge::KerbWidth);
        } else {
            // On the outside the kerbs cover the run up to the entry and the run out of the exit,
            // with the middle of a long corner left bare.
            Raise(widths, corner.Entry - EntryKerb, corner.Entry + EntryKerb / 4, Verge::KerbWidth);
            Raise(widths, corner.Exit - ExitKerb / 3, corner.Exit + ExitKerb, Verge::KerbWidth);
        }
    }
    return Tapered(widths, KerbChangePerStation);
}

Loop<float> PlaceGravel(Side side, const std::vector<Corner>& corners, const Loop<float>& barrier) {
    Loop<float> widths(barrier.Count());
    for (const Corner& corner : corners) {
        if (corner.Inside == side || corner.Degrees < GravelDegrees)
            continue;
        // The barrier must stand more than 4 + 1.5 + 2 = 7.5 m away, so the plain barrier distance
        // gets no gravel.
        for (int i = corner.Entry - Approach / 5; i < corner.Exit + RunOut; ++i)
            if (const float width = barrier[i] - GrassBeforeGravel - GrassBehindGravel; width > NarrowestGravel)
                widths[i] = width;
    }
    return Tapered(widths, GravelChangePerStation);
}

} // namespace

Loop<Verge> LayOutVerge(const Centreline& road, Side side, const std::vector<Corner>& corners,
                        const Loop<float>& speeds) {
    const Loop<float> room = FindRoom(road, side);
    const Loop<float> barrier = PlaceBarrier(side, corners, speeds, room);
    const Loop<float> kerb = PlaceKerbs(side, corners, road.Count());
    const Loop<float> gravel = PlaceGravel(side, corners, barrier);
    return MakeLoop(road.Count(), [&](int i) {
        // A barrier 5 m away pulls this in to 3 m, and the kerb with it. Wherever there is gravel
        // the barrier is beyond 7.5 m, so the full 4 m applies and the grass behind the gravel is
        // kept.
        const float gravelStart = std::min(GrassBeforeGravel, 0.6f * barrier[i]);
        return Verge{std::min(kerb[i], gravelStart), gravelStart, gravelStart + gravel[i], barrier[i], room[i]};
    });
}

} // namespace Orvo::Bake
