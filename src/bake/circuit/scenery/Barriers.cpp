/*
 * Builds the barriers on both sides as straight spans between successive rows of stations. A span
 * becomes a wall near the finish line or beside gravel, and a rail elsewhere; near the line it
 * also carries a fence. Each side keeps a running distance, which lets textures and fence posts
 * continue from one span to the next. Nothing is built past the last row, so the rows themselves
 * must close the loop.
 */
#include "bake/circuit/scenery/Barriers.h"

#include "bake/circuit/scenery/Textures.h"

namespace Orvo::Bake {
namespace {

constexpr int StartWall = StationsIn(190.0f); ///< To either side of the finish line.
constexpr float RailHeight = 0.95f;
constexpr float RailTile = 4.0f;
constexpr float WallHeight = 1.25f;
constexpr float WallThickness = 0.4f;
constexpr float AdvertLength = 7.0f;
constexpr float PostSpacing = 7.0f;
constexpr float FenceHeight = 3.4f;
constexpr Color Concrete = Color::FromHex(0xC9C8C2);
constexpr Color Steel = Color::FromHex(0x7C848C);

/// A straight piece, with its ends as someone on the road sees them.
struct Span {
    float Length() const { return Math::Distance(Left, Right); }

    Vec3 Left, Right;
    Vec3 Outwards;
    float Start = 0.0f; ///< Metres along the barrier at its left end.
};

void AddFace(Scenery& scenery, const Span& span, Finish finish, float height, float tileLength) {
    const Vec3 rise = Math::Up * height;
    MeshBuilder(scenery.MeshAt(Tier::Barriers, finish, span.Left))
        .Quad(span.Left, span.Left + rise, span.Right + rise, span.Right,
              {span.Start / tileLength, 0.0f, span.Length() / tileLength, 1.0f});
}

void AddWall(Scenery& scenery, const Span& span) {
    // The texture holds all the adverts side by side, so one repeat spans AdvertLength times their
    // number.
    AddFace(scenery, span, Finish::Adverts, WallHeight, AdvertLength * AdvertCount);
    MeshBuilder back(scenery.MeshAt(Tier::Barriers, Finish::Paint, span.Left));
    back.Paint = Concrete;
    const Vec3 rise = Math::Up * WallHeight;
    const Vec3 depth = span.Outwards * WallThickness;
    // Slopes from the front's top edge down to the ground behind, so no separate top is needed.
    // Right comes before left because this face is seen from outside.
    back.Quad(span.Right + depth, span.Right + rise, span.Left + rise, span.Left + depth);
}

/// Posts that lean over the wall, and the cables that join them.
void AddFence(Scenery& scenery, const Span& span) {
    MeshBuilder fence(scenery.MeshAt(Tier::Details, Finish::Paint, span.Left));
    fence.Paint = Steel;
    const Vec3 knee = Math::Up * FenceHeight + span.Outwards * 0.2f;
    // Leans 0.6 m up and 0.6 m towards the road, ending 4 m high and 0.4 m inside the wall's face.
    const Vec3 tip = knee + 0.6f * (Math::Up - span.Outwards);
    for (const Vec3& wire : {knee - Math::Up * 1.1f, knee, tip})
        fence.Beam(span.Left + wire, span.Right + wire, 0.035f);
    // Posts stand at multiples of the spacing along the whole barrier, not from each span's end: a
    // span starting at 10 m has its first post 4 m in, at 14 m. One exactly on a joint belongs to
    // the next span.
    for (float at = Math::Repeat(-span.Start, PostSpacing); at < span.Length(); at += PostSpacing) {
        const Vec3 foot = Math::Lerp(span.Left, span.Right, at / span.Length());
        fence.Beam(foot + span.Outwards * 0.2f, foot + knee, 0.12f);
        fence.Beam(foot + knee, foot + tip, 0.1f);
    }
}

} // namespace

void AddBarriers(Scenery& scenery, const Circuit& circuit, const std::vector<int>& rows) {
    for (const Side side : BothSides) {
        float distance = 0.0f;
        for (size_t row = 1; row < rows.size(); ++row) {
            const int from = rows[row - 1];
            Span span{circuit.BarrierFoot(from, side), circuit.BarrierFoot(rows[row], side),
                      SignOf(side) * circuit.Road[from].Right, distance};
            distance += span.Length();
            if (side == Side::Right) {
                // Someone facing the right-hand barrier has the direction of travel to their left,
                // so the ends swap. Distances turn negative to keep the texture running left to
                // right without a break: two spans of 10 m cover -10 to 0, then -20 to -10.
                std::swap(span.Left, span.Right);
                span.Start = -distance;
            }

            // Measured the shorter way round, so the stations just before the line count as well
            // as those after it.
            const bool isAtStart = std::min(from, circuit.Count() - from) < StartWall;
            if (isAtStart || circuit.Verges[side][from].HasGravel())
                AddWall(scenery, span);
            else
                AddFace(scenery, span, Finish::Rail, RailHeight, RailTile);
            if (isAtStart)
                AddFence(scenery, span);
        }
    }
}

} // namespace Orvo::Bake
