/*
 * Paints the circuit's pictures on canvases and writes the shared ones as PNG files. The ground
 * textures are sums of wrapping noise around one mean brightness, while rail, crowd, adverts,
 * boards and banner are drawn from rectangles, circles and lettering. Adverts and boards are
 * strips of equal cells, so the order of their lists decides which cell holds what.
 */
#include "bake/circuit/scenery/Textures.h"

#include "bake/tools/Lettering.h"
#include "bake/tools/MeshBuilder.h"
#include "platform/math/Random.h"

namespace Orvo::Bake {
namespace {

constexpr int GroundSize = 256;
constexpr Color Ink = Color::FromHex(0x16181D);
constexpr Color Paper = Color::FromHex(0xFAFAF6);

/// Random values from -1 to 1 on a lattice that wraps, blended smoothly.
class TileNoise {
public:
    // The seed alone fixes the pattern, so equal cells and seed give equal noise.
    TileNoise(Vec2i cells, uint64_t seed) : m_cells(cells), m_values(static_cast<size_t>(cells.x * cells.y)) {
        RandomGenerator random(seed);
        std::ranges::generate(m_values, [&] { return random.Range(-1.0f, 1.0f); });
    }

    // Blends the four lattice values around the place. The remainder joins the far edge to the
    // near one: with 5 cells, u = 0.9 lies at 4.5, halfway between columns 4 and 0. uv must not be
    // negative, or the index would be too.
    float At(Vec2 uv) const {
        const Vec2 place = uv * Vec2(m_cells), blend = glm::fract(place);
        const auto corner = [&](int x, int y) {
            const Vec2i cell = (Vec2i(place) + Vec2i(x, y)) % m_cells;
            return m_values[static_cast<size_t>(cell.y * m_cells.x + cell.x)];
        };
        return Math::SmoothStep(Math::SmoothStep(corner(0, 0), corner(1, 0), blend.x),
                                Math::SmoothStep(corner(0, 1), corner(1, 1), blend.x), blend.y);
    }

private:
    Vec2i m_cells;
    std::vector<float> m_values;
};

// Cells is the number of noise cells across the tile, so more cells mean finer grain. Strength is
// the furthest the layer can move the brightness either way.
struct Grain {
    Vec2i Cells;
    float Strength;
};

/// With `mowing`, one half of the tile is brighter by that much and the other darker.
Image PaintGround(std::initializer_list<Grain> grains, float mowing = 0.0f) {
    // Terrain.cpp repeats this as LandBrightness for its untextured facets; change both, or near
    // and far land will differ in brightness.
    constexpr float Mean = 0.88f;
    std::vector<std::pair<TileNoise, float>> layers;
    // The seed is the number of layers so far: 0, 1, 2. Layers of one texture thus differ, yet
    // come out the same on every run.
    for (const Grain& grain : grains)
        layers.emplace_back(TileNoise(grain.Cells, layers.size()), grain.Strength);
    Canvas canvas(GroundSize, GroundSize);
    canvas.Paint(canvas.Area(), [&](Vec2 pixel) {
        const Vec2 uv = pixel / static_cast<float>(GroundSize);
        // Eight times a sine, cut off at 1, is almost a square wave: the change from dark to
        // bright takes about 10 of the 256 pixels. For a mowing of 0.04 the halves are 0.92 and
        // 0.84.
        float value = Mean + mowing * Math::Clamp(8.0f * std::sin(Math::TwoPi * uv.y), -1.0f, 1.0f);
        for (const auto& [noise, strength] : layers)
            value += strength * noise.At(uv);
        // Strengths can add up to more than white: for asphalt 0.88 + 0.06 + 3 * 0.025 = 1.015.
        return Color(Vec3(Math::Clamp01(value)));
    });
    return canvas.Picture;
}

/// Three corrugated beams on a post.
Image PaintRail() {
    constexpr Color Zinc = Color::FromHex(0xC9CFD4);
    Canvas canvas(32, 64, Shaded(Zinc, 0.25f));
    // Beams of 17 pixels start 19 apart, so 2 pixels of the dark background show between them.
    for (const float bottom : {8.0f, 27.0f, 46.0f})
        canvas.Paint({0.0f, bottom, 32.0f, 17.0f}, [&](Vec2 pixel) {
            // Two full waves over the height of a beam, with brightness from 0.76 to 1.08 of the
            // zinc.
            return Shaded(Zinc, 0.92f + 0.16f * std::sin((pixel.y - bottom) / 17.0f * 2.0f * Math::TwoPi));
        });
    // Drawn last and half transparent, so the post darkens the beams instead of hiding them.
    canvas.Rectangle({14.0f, 0.0f, 2.0f, 64.0f}, Ink.WithAlpha(0.45f));
    return canvas.Picture;
}

Image PaintAdverts(const Lettering& lettering) {
    struct Advert {
        std::string_view Text;
        int Ground, Letters;
    };
    // The array takes its length from AdvertCount: a further advert needs a higher count, and one
    // too few would leave an empty cell.
    constexpr std::array<Advert, AdvertCount> Adverts{{{"VKZ", 0xD8261C, 0xFFFFFF},
                                                       {"TARVIK", 0xF7C81E, 0x16181D},
                                                       {"ZEPHRO", 0x1552B4, 0xFFFFFF},
                                                       {"OLMEXA", 0xF6F6F2, 0xD8261C},
                                                       {"BRAVIQ", 0x16181D, 0xF7C81E},
                                                       {"KELDRA OIL", 0x11884C, 0xFFFFFF},
                                                       {"NUVOTEK", 0xF6F6F2, 0x1552B4},
                                                       {"QUORRA", 0xF2701D, 0xFFFFFF}}};
    constexpr Vec2 Size{256.0f, 64.0f};
    Canvas canvas(static_cast<int>(Size.x) * AdvertCount, static_cast<int>(Size.y));
    for (float x = 0.0f; const Advert& advert : Adverts) {
        canvas.Rectangle({x, 0.0f, Size.x, Size.y}, Color::FromHex(advert.Ground));
        lettering.Draw(canvas, advert.Text, {x + 26.0f, 14.0f, Size.x - 52.0f, 36.0f}, Color::FromHex(advert.Letters));
        x += Size.x;
    }
    return canvas.Picture;
}

Image PaintBoards(const Lettering& lettering) {
    constexpr float Width = 128.0f;
    Canvas canvas(static_cast<int>(Width * BoardDistances.size()), 64, Paper);
    // Cells follow BoardDistances, and the venue numbers its boards by the same list.
    for (float x = 0.0f; const int metres : BoardDistances) {
        lettering.Draw(canvas, std::to_string(metres), {x + 10.0f, 10.0f, Width - 20.0f, 44.0f}, Ink);
        x += Width;
    }
    return canvas.Picture;
}

/// Rows of people in team colours, with a stairway at the left.
Image PaintCrowd() {
    // A colour listed twice is worn twice as often: the off-white by 2 in 9.
    constexpr std::array Shirts{0xD8261C, 0xF6F6F2, 0xF7C81E, 0x1552B4, 0x22252B,
                                0xF2701D, 0xF6F6F2, 0x6FB1E6, 0x11884C};
    constexpr std::array Skins{0xF0C8A4, 0xD9A57B, 0x9A6A46, 0x5E3E28};
    constexpr Vec2 Seat{8.0f, 16.0f};
    constexpr float Occupancy = 0.86f;
    RandomGenerator random;
    const auto anyOf = [&](const auto& colors) { return Color::FromHex(colors[random.Next() % colors.size()]); };

    Canvas canvas(256, 256, Color::FromHex(0x4A4F58));
    // There are 16 rows of 32 places, of which the stairway takes the first two, leaving 30 seats.
    // Each step fills 0.7 of its row, and the dark rest shows as its edge.
    for (float y = 0.0f; y < canvas.Area().Height; y += Seat.y) {
        canvas.Rectangle({0.0f, y, 2.0f * Seat.x, 0.7f * Seat.y}, Color::FromHex(0xB4B3AE));
        for (float x = 2.0f * Seat.x; x < canvas.Area().Width; x += Seat.x) {
            if (random.Value() > Occupancy)
                continue;
            const float height = random.Range(8.0f, 11.0f);
            canvas.Rectangle({x + 0.5f, y, Seat.x - 1.0f, height}, anyOf(Shirts), 2.0f);
            // The tallest person ends at 11 + 2 + 2.4 = 15.4, below the next row at 16, so no head
            // is covered by the people behind.
            canvas.Circle({x + 0.5f * Seat.x, y + height + 2.0f}, 2.4f, anyOf(Skins));
        }
    }
    return canvas.Picture;
}

} // namespace

void WriteSharedTextures(Job& job) {
    const auto write = [&](const std::string& name, const Image& image) {
        job.Write("textures/circuit/" + name + ".png", EncodePng(image));
    };
    // Unequal cell counts stretch the noise: 64 by 8 cells on 256 pixels are blotches of 4 by 32,
    // which read as streaks.
    write("asphalt", PaintGround({{{128, 256}, 0.06f}, {{64, 8}, 0.025f}, {{16, 2}, 0.025f}, {{5, 7}, 0.025f}}));
    write("grass", PaintGround({{{128, 256}, 0.08f}, {{32, 64}, 0.04f}, {{6, 14}, 0.035f}}, 0.04f));
    write("gravel", PaintGround({{{128, 128}, 0.11f}, {{24, 3}, 0.03f}, {{8, 12}, 0.03f}}));
    write("land", PaintGround({{{128, 128}, 0.05f}, {{32, 32}, 0.05f}, {{7, 7}, 0.05f}}));
    write("rail", PaintRail());
    write("crowd", PaintCrowd());
    write("adverts", PaintAdverts(Lettering(job, Lettering::Slanted)));
    write("boards", PaintBoards(Lettering(job, Lettering::Upright)));
}

// On a banner of 512 by 64 the flags take 64 pixels at each end. The name gets what is left after
// a further square of 16 on both sides: from 80 to 432.
Image PaintBanner(Job& job, std::string_view circuitName, Color accent) {
    constexpr float Height = 64.0f, Width = BannerAspect * Height, Square = Height / 4.0f;
    Canvas canvas(static_cast<int>(Width), static_cast<int>(Height), accent);
    for (const float left : {0.0f, Width - Height})
        canvas.Paint({left, 0.0f, Height, Height}, [](Vec2 pixel) {
            // Pixels count from the canvas, not from the flag. The right flag starts at 448 / 16 =
            // 28, an even number, so both begin with the same colour.
            const Vec2i square(pixel / Square);
            return (square.x + square.y) % 2 ? Ink : Paper;
        });
    std::string capitals(circuitName);
    // std::toupper is undefined for negative values, which a plain char can hold, hence the
    // unsigned parameter.
    std::ranges::transform(capitals, capitals.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    Lettering(job).Draw(canvas, capitals, {Height + Square, 13.0f, Width - 2.0f * (Height + Square), 38.0f}, Paper);
    return canvas.Picture;
}

} // namespace Orvo::Bake
