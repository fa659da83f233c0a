/*
 * Models the buildings, gantries and signs around the circuit from boxes, beams, quads and turned
 * profiles, placed by the matrix that each method is given. Pictures go through Panel, and those
 * with adverts through Adverts, which moves a shared counter on each time. That counter also picks
 * the crowd's part of its texture and the colour of a garage's flag, so the order in which things
 * are added affects how they look. Parts overlap or stand slightly apart instead of sharing a
 * plane.
 */
#include "bake/circuit/scenery/Props.h"

#include "bake/circuit/scenery/Textures.h"

namespace Orvo::Bake {
namespace {

constexpr Color Plaster = Color::FromHex(0xF1F0EA);
constexpr Color Concrete = Color::FromHex(0xB4B3AE);
constexpr Color Steel = Color::FromHex(0x8A929B);
constexpr Color Graphite = Color::FromHex(0x2B2F36);
constexpr Color Tarmac = Color::FromHex(0x66676B);
constexpr Color SignalRed = Color::FromHex(0xD8261C);
constexpr Color Orange = Color::FromHex(0xF47B20);

constexpr float Footing = -5.0f; ///< Walls go this far down, to meet sloping ground.
// Without this gap, a panel and its wall would lie in one plane and flicker.
constexpr float Proud = 0.08f;   ///< How far a panel stands off its wall.
constexpr float Headroom = 6.2f; ///< Under a span.
constexpr float SpanHeight = 2.6f;
constexpr float SpanDepth = 1.6f;
constexpr float PitLaneWidth = 9.0f;
constexpr float GarageHeight = 8.4f;

} // namespace

// The corners go up the left side, across the top and down the right, which makes the front face
// -z. The texture area is a corner followed by a size.
void Props::Panel(const Mat4& at, Finish finish, Vec3 min, Vec2 size, Rect textureArea) {
    const Vec3 rise = Math::Up * size.y, across = Math::Right * size.x;
    m_scenery.Build(Tier::Structures, finish, at).Quad(min, min + rise, min + rise + across, min + across, textureArea);
}

void Props::Adverts(const Mat4& at, Vec3 min, Vec2 size) {
    // A whole number of adverts is fitted to the panel and stretched a little to fill it, with one
    // as the least. A billboard's height is its width divided by AdvertAspect, so it gets exactly
    // one.
    const float count = std::max(1.0f, std::round(size.x / size.y / AdvertAspect));
    Panel(at, Finish::Adverts, min, size,
          {static_cast<float>(m_nextAdvert) / AdvertCount, 0.0f, count / AdvertCount, 1.0f});
    // Moves on by three however many were shown, so that the next panel starts with a different
    // advert.
    m_nextAdvert = (m_nextAdvert + 3) % AdvertCount;
}

void Props::Flag(const Mat4& at, Vec3 foot, Color color) {
    const Vec3 top = foot + Math::Up * 4.0f;
    Painted(at, Plaster).Beam(foot, top, 0.12f);
    const Vec3 hoist = top + Math::Down * 1.3f, tip = top + Vec3(1.2f, -0.8f, 1.9f);
    // Drawn once in each winding, so that the cloth shows from both sides.
    Painted(at, color).Triangle(hoist, top, tip);
    Painted(at, color).Triangle(top, hoist, tip);
}

void Props::Grandstand(const Mat4& at) {
    // Half the width is 17.4 m. With the overhang, the roof reaches 17.9 m of the 18 m available,
    // and its back edge comes to the full depth of 15 m.
    const float half = 0.5f * GrandstandSize.x - 0.6f, back = GrandstandSize.y - 1.0f;
    constexpr float FrontRow = 2.4f, BackRow = 9.5f, Eaves = 14.2f, RoofAtBack = 12.4f, Overhang = 0.5f;

    Painted(at, Concrete).Box({-half, Footing, 0.0f}, {half, FrontRow, 0.4f});
    Painted(at, Plaster).Box({-half, Footing, back}, {half, RoofAtBack, back + 0.5f});
    // The rows at the back sit in the roof's shade.
    MeshData& crowd = m_scenery.MeshAt(Tier::Structures, Finish::Crowd, Vec3(at[3]));
    MeshBuilder(crowd, at).Quad({-half, FrontRow, 0.4f}, {-half, BackRow, back}, {half, BackRow, back},
                                {half, FrontRow, 0.4f},
                                {static_cast<float>(m_nextAdvert) / AdvertCount, 0.0f, 2.0f, 1.0f});
    // The quad's four vertices are the last in the mesh, in the order given, so the second and
    // third from the end are the two at the back. This has to happen before anything else is added
    // to the mesh.
    for (const size_t fromEnd : {2, 3})
        crowd.Vertices[crowd.Vertices.size() - fromEnd].Color = Color::Gray.Packed();

    for (const float x : {-half, half}) {
        // The top edge climbs with the rows, 0.9 m above them, as a parapet. The outline is added
        // again in reverse, since the wall is seen from outside and from the seats.
        std::array wall{Vec3(x, Footing, 0.0f), Vec3(x, FrontRow + 0.9f, 0.0f), Vec3(x, BackRow + 0.9f, back),
                        Vec3(x, Footing, back)};
        Painted(at, Plaster).Polygon(wall);
        std::ranges::reverse(wall);
        Painted(at, Plaster).Polygon(wall);
        Flag(at, {x, Eaves, 1.0f}, x < 0.0f ? m_accent : Plaster);
    }
    // These props rise forward from behind the rows to 13.4 m at z = 4.2, where the sloping roof
    // is at about 13.7 m.
    for (const float x : {-half, -half / 3.0f, half / 3.0f, half})
        Painted(at, Steel).Beam({x, BackRow - 1.0f, back - 1.0f}, {x, Eaves - 0.8f, 0.3f * back}, 0.35f);

    const float edge = half + Overhang;
    const Vec3 a(-edge, Eaves, 0.0f), b(-edge, RoofAtBack, back + 1.0f), c(edge, RoofAtBack, back + 1.0f),
        d(edge, Eaves, 0.0f);
    Painted(at, Plaster).Quad(a, b, c, d);
    // The underside, which spectators and the road look up at.
    Painted(at, Plaster).Quad(d, c, b, a);
    for (const auto& [from, to] : {std::pair(a, b), std::pair(d, c), std::pair(a, d)})
        Painted(at, m_accent).Beam(from, to, 0.9f);
    // Comes last because it moves the advert counter, which the crowd has used above.
    Adverts(at, {-half, FrontRow - 1.0f, -Proud}, {2.0f * half, 1.4f});
}

void Props::Garage(const Mat4& at) {
    const float half = 0.5f * GarageSize.x, front = PitLaneWidth, back = GarageSize.y;
    constexpr int Boxes = 4;
    constexpr float DoorHeight = 3.3f, Balcony = 4.0f;

    Painted(at, Tarmac).Box({-half, Footing, -1.0f}, {half, 0.1f, front});
    Painted(at, Plaster).Box({-half, Footing, front}, {half, GarageHeight, back});
    for (int box = 0; box < Boxes; ++box) {
        // Each box has 6 m of the front. The first door runs from -11.4 to -6.6, which leaves 0.6
        // m of wall at either end of its share.
        const float left = -half + GarageSize.x * (static_cast<float>(box) + 0.1f) / Boxes;
        const float right = left + 0.8f * GarageSize.x / Boxes;
        Painted(at, box % 2 ? Graphite : Steel)
            .Quad({left, 0.1f, front - Proud}, {left, DoorHeight, front - Proud}, {right, DoorHeight, front - Proud},
                  {right, 0.1f, front - Proud});
        Panel(at, Finish::Glass, {left - 0.4f, Balcony + 1.3f, front - Proud}, {right - left + 0.8f, 2.5f}, {});
    }
    Painted(at, Concrete).Box({-half, Balcony - 0.2f, front - 2.0f}, {half, Balcony + 1.1f, front});
    Adverts(at, {-half, Balcony - 0.2f, front - 2.0f - Proud}, {GarageSize.x, 1.3f});
    Painted(at, m_accent)
        .Box({-half - 0.1f, GarageHeight, front - 3.2f}, {half + 0.1f, GarageHeight + 0.6f, back + 0.4f});
    // The counter has already been moved on by the adverts above, and whether it is now odd or
    // even picks the colour.
    Flag(at, {0.0f, GarageHeight, front - 2.0f}, m_nextAdvert % 2 ? Plaster : m_accent);
}

void Props::ControlTower(const Mat4& at) {
    // Takes the same placement as the garage below and stands 5.5 m behind its front wall. The
    // foot is at the top of the walls, so it is sunk into the 0.6 m roof slab. The turn is half of
    // the 45 degrees that one of eight sides covers.
    const Mat4 center = at * Math::Compose({0.0f, GarageHeight, PitLaneWidth + 5.5f}, Math::Euler(0.0f, 22.5f, 0.0f));
    constexpr int Sides = 8;
    Painted(center, Plaster)
        .Lathe(std::array{Vec2(4.0f, 0.0f), Vec2(4.0f, 7.0f), Vec2(6.4f, 8.6f), Vec2(6.4f, 9.4f)}, Sides);
    // The glass starts at 9.4 m, where the shaft ends, and the roof at 12.4 m, where the glass
    // ends. A change to one profile must be carried into its neighbour.
    m_scenery.Build(Tier::Structures, Finish::Glass, center)
        .Lathe(std::array{Vec2(6.2f, 9.4f), Vec2(7.0f, 12.4f)}, Sides);
    Painted(center, m_accent)
        .Lathe(std::array{Vec2(6.0f, 12.4f), Vec2(8.0f, 12.4f), Vec2(8.0f, 13.2f), Vec2(0.0f, 14.0f)}, Sides);
    Painted(center, Steel).Beam({0.0f, 14.0f, 0.0f}, {0.0f, 21.0f, 0.0f}, 0.2f);
}

void Props::Span(const Mat4& at, float left, float right) {
    Painted(at, Graphite).Box({left, Headroom, 0.0f}, {right, Headroom + SpanHeight, SpanDepth});
    // The posts stand outside left and right, so the full width between them stays clear.
    for (const float x : {left - 1.1f, right})
        Painted(at, m_accent).Box({x, Footing, -0.3f}, {x + 1.1f, Headroom + SpanHeight + 0.5f, SpanDepth + 0.3f});
}

void Props::StartGantry(const Mat4& at, float left, float right) {
    Span(at, left, right);
    // The banner keeps its proportions where the span is wide enough. On a narrower one it is
    // squeezed to fit, as the whole picture is always used.
    const float width = std::min(right - left, BannerAspect * SpanHeight);
    // The origin moves to the middle of the span's depth, so that a half turn carries the second
    // banner exactly to the far face.
    const Mat4 middle = at * Math::Compose({0.5f * (left + right), 0.0f, 0.5f * SpanDepth}, Math::Identity);
    for (const float turn : {0.0f, 180.0f})
        Panel(middle * Math::Compose(Math::Zero, Math::Euler(0.0f, turn, 0.0f)), Finish::Banner,
              {-0.5f * width, Headroom, -0.5f * SpanDepth - Proud}, {width, SpanHeight}, {0.0f, 0.0f, 1.0f, 1.0f});

    Painted(at, Graphite).Box({-2.3f, Headroom - 1.0f, 0.0f}, {2.3f, Headroom, 0.5f});
    // Five lamps, tilted a quarter turn so that their axes lie along the road instead of pointing
    // up.
    for (const float x : {-1.7f, -0.85f, 0.0f, 0.85f, 1.7f})
        Painted(at * Math::Compose({x, Headroom - 0.5f, 0.0f}, Math::Euler(-90.0f, 0.0f, 0.0f)),
                Shaded(SignalRed, 0.55f))
            .Lathe(std::array{Vec2(0.3f, 0.0f), Vec2(0.0f, 0.15f)}, 8);
}

void Props::AdvertBridge(const Mat4& at, float left, float right) {
    Span(at, left, right);
    Adverts(at, {left, Headroom, -Proud}, {right - left, SpanHeight});
}

void Props::Billboard(const Mat4& at) {
    const float half = 0.5f * BillboardSize.x, height = BillboardSize.x / AdvertAspect;
    constexpr float Bottom = 3.0f;
    Painted(at, Graphite).Box({-half - 0.2f, Bottom - 0.2f, 0.0f}, {half + 0.2f, Bottom + height + 0.2f, 0.4f});
    Adverts(at, {-half, Bottom, -Proud}, {BillboardSize.x, height});
    for (const float x : {-0.7f * half, 0.0f, 0.7f * half})
        Painted(at, Steel).Beam({x, Footing, 0.3f}, {x, Bottom, 0.3f}, 0.35f);
}

void Props::MarshalPost(const Mat4& at) {
    Painted(at, Plaster).Box({-1.2f, Footing, 0.0f}, {1.2f, 2.3f, 2.2f});
    Painted(at, Graphite).Box({-1.1f, 2.3f, 0.1f}, {1.1f, 3.2f, 2.1f});
    Painted(at, Orange).Box({-1.5f, 3.2f, -0.4f}, {1.5f, 3.5f, 2.5f});
}

void Props::BrakingBoard(const Mat4& at, int board) {
    constexpr Vec2 Size{2.0f, 1.25f};
    // The boards lie side by side in one texture, in equal shares, and the index picks the share.
    // It must therefore be below the number of BoardDistances.
    constexpr float Bottom = 0.25f, Share = 1.0f / BoardDistances.size();
    Painted(at, Plaster).Box({-0.5f * Size.x, 0.0f, 0.0f}, {0.5f * Size.x, Bottom + Size.y, 0.15f});
    Panel(at, Finish::Boards, {-0.5f * Size.x, Bottom, -Proud}, Size,
          {Share * static_cast<float>(board), 0.0f, Share, 1.0f});
}

} // namespace Orvo::Bake
