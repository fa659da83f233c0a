/*
 * Lays out a model's texture and converts between charts, pixels and texture coordinates. The
 * constructor packs the painted parts at the highest density that it finds to fit. Map then moves
 * a mesh's coordinates into that layout, and Survey goes the other way, from a mapped mesh to the
 * place on the model behind each pixel. PaintSwatches and Map must agree on the order of the
 * swatches.
 */
#include "bake/models/Atlas.h"

namespace Orvo::Bake {
namespace {

constexpr int SwatchSize = 8; ///< The first swatch is white, for parts that bring their own colour.
constexpr int Margin = 3;     ///< Pixels round each chart, so that the first mipmaps do not bleed.
constexpr float MostPixelsPerMetre = 600.0f;
constexpr float LeastPixelsPerMetre = 20.0f;
// From 600 pixels per metre the tries go 600, 588, 576.24 and so on, and give up after the first
// failure below 20.
constexpr float ShrinkPerTry = 0.98f;

// Twice the signed area, so the sign tells the winding: (0,0), (1,0), (0,1) gives 1, and swapping
// two corners gives -1.
float Area(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

/// The pixels of one chart, in rows.
class Sheet {
public:
    Sheet(Vec2i min, Vec2i max) : m_min(min), m_size(max - min), m_texels(static_cast<size_t>(m_size.x * m_size.y)) {}

    /// The corners' texture coordinates are in pixels.
    void Cover(const Vertex& a, const Vertex& b, const Vertex& c) {
        const float area = Area(a.Uv, b.Uv, c.Uv);
        const Vec2i from(glm::min(a.Uv, glm::min(b.Uv, c.Uv)));
        const Vec2i to(glm::max(a.Uv, glm::max(b.Uv, c.Uv)));
        // A triangle without area covers nothing, and would divide by zero below.
        for (int y = from.y; y <= to.y && area != 0.0f; ++y) {
            for (int x = from.x; x <= to.x; ++x) {
                const Vec2 centre = Vec2(x, y) + 0.5f;
                // The weights of the three corners at the pixel's centre. Dividing by the signed
                // area makes them positive inside for either winding.
                const Vec3 share =
                    Vec3(Area(centre, b.Uv, c.Uv), Area(a.Uv, centre, c.Uv), Area(a.Uv, b.Uv, centre)) / area;
                // Edges count as inside, so neighbours leave no gap. A pixel on a shared edge
                // keeps the triangle that came last.
                if (std::min({share.x, share.y, share.z}) >= 0.0f)
                    m_texels.at(IndexOf({x, y})) = {{x, y},
                                                    Mat3(a.Position, b.Position, c.Position) * share,
                                                    Mat3(a.Normal, b.Normal, c.Normal) * share};
            }
        }
    }

    /// Spreads what is covered into the pixels beside it, until none is bare.
    std::vector<Atlas::Texel> Spread() {
        std::vector<Atlas::Texel> texels;
        for (const auto& texel : m_texels)
            if (texel)
                texels.push_back(*texel);
        // The list grows while it is walked, so filling moves outwards in rings from the covered
        // pixels. A chart with nothing covered stays empty.
        for (size_t next = 0; next < texels.size(); ++next) {
            for (const Vec2i& step : {Vec2i(1, 0), Vec2i(-1, 0), Vec2i(0, 1), Vec2i(0, -1)}) {
                // A copy, since adding to the list may move its elements. Only its pixel changes;
                // position and normal remain those of the covered neighbour.
                Atlas::Texel beside = texels[next];
                // A step over the border lands back on the same pixel, which is already filled.
                beside.Pixel = glm::clamp(beside.Pixel + step, m_min, m_min + m_size - 1);
                if (auto& slot = m_texels[IndexOf(beside.Pixel)]; !slot)
                    slot = texels.emplace_back(beside);
            }
        }
        return texels;
    }

private:
    size_t IndexOf(Vec2i pixel) const {
        return static_cast<size_t>((pixel.y - m_min.y) * m_size.x + pixel.x - m_min.x);
    }

    Vec2i m_min;
    Vec2i m_size;
    std::vector<std::optional<Atlas::Texel>> m_texels;
};

} // namespace

Atlas::Atlas(const Design& design) : m_size(design.TextureSize) {
    std::vector<const Part*> painted;
    for (const Part& part : design.Parts)
        if (part.Outside.Of == Finish::Kind::Livery)
            painted.push_back(&part);
    // Tallest first, as TryToPack needs. Equal heights keep the design's order, so the layout is
    // repeatable.
    std::ranges::stable_sort(painted, std::greater(), [](const Part* part) { return part->Shape->FlatSize().y; });
    for (float density = MostPixelsPerMetre; !TryToPack(painted, density); density *= ShrinkPerTry)
        if (density < LeastPixelsPerMetre)
            design.File.At("Texture").Fail("the texture is too small for the painted parts");
}

// In shelves, the tallest charts first; each goes on the first shelf that has room.
bool Atlas::TryToPack(const std::vector<const Part*>& parts, float pixelsPerMetre) {
    // For each shelf, the corner where its next chart would go.
    std::vector<Vec2i> freeCorners;
    int top = SwatchSize;
    for (const Part* part : parts) {
        // A part of 0.5 by 0.25 metres at 600 takes 301 by 151 pixels, and 307 by 157 with its
        // margins.
        const Vec2i size = Vec2i(part->Shape->FlatSize() * pixelsPerMetre) + 1;
        const Vec2i room = size + 2 * Margin;
        // Only the width is tested: the shelf is as high as its first part, and later parts are no
        // taller.
        auto shelf = std::ranges::find_if(freeCorners, [&](Vec2i corner) { return corner.x + room.x <= m_size.x; });
        if (shelf == freeCorners.end())
            shelf = freeCorners.emplace(shelf, 0, std::exchange(top, top + room.y));
        if (room.x > m_size.x || top > m_size.y)
            return false;
        const Vec2 corner(*shelf + Margin);
        // Entries of a failed try are overwritten, as each try places the same parts.
        m_charts[part] = {corner.x, corner.y, static_cast<float>(size.x), static_cast<float>(size.y)};
        shelf->x += room.x;
    }
    return true;
}

void Atlas::Map(MeshData& mesh, const Part& part, const Finish& finish) const {
    // Slot 0 is the white one, so swatch 2 lies in slot 3. Its area is the single point (28, 4),
    // the middle of the slot, where all the part's vertices meet.
    const size_t swatch = finish.Of == Finish::Kind::Swatch ? finish.Swatch + 1 : 0;
    Rect area{(static_cast<float>(swatch) + 0.5f) * SwatchSize, 0.5f * SwatchSize, 0.0f, 0.0f};
    if (finish.Of == Finish::Kind::Livery)
        area = m_charts.at(&part);
    for (Vertex& vertex : mesh.Vertices)
        vertex.Uv = (area.Min() + vertex.Uv * area.Size()) / Vec2(m_size);
}

std::vector<Atlas::Texel> Atlas::Survey(const MeshData& mesh, const Part& part) const {
    const Rect& chart = m_charts.at(&part);
    Sheet sheet(Vec2i(chart.Min()) - Margin, Vec2i(chart.Max()) + Margin);
    const auto corner = [&](size_t index) {
        Vertex vertex = mesh.Vertices[mesh.Indices[index]];
        // Undoes the division at the end of Map, as Cover works in pixels.
        vertex.Uv *= Vec2(m_size);
        return vertex;
    };
    for (size_t index = 0; index < mesh.Indices.size(); index += 3)
        sheet.Cover(corner(index), corner(index + 1), corner(index + 2));
    return sheet.Spread();
}

// Needs at least one colour. Pixels 0 to 7 are white, 8 to 15 take colors[0], 16 to 23 colors[1].
Image Atlas::PaintSwatches(std::span<const Color> colors) const {
    Image picture(m_size.x, m_size.y, colors.front());
    for (int x = 0; x < static_cast<int>(colors.size() + 1) * SwatchSize; ++x)
        for (int y = 0; y < SwatchSize; ++y)
            picture.Set(x, y, x < SwatchSize ? Color::White : colors[static_cast<size_t>(x / SwatchSize - 1)]);
    return picture;
}

Image Atlas::PaintDecalMask(int shrink) const {
    // A large shrink still leaves at least one pixel each way.
    Image mask(std::max(m_size.x / shrink, 1), std::max(m_size.y / shrink, 1), Color::White);
    // The swatches' row, and the charts' margin below it that a mask's pixel shares with it.
    for (int y = 0; y * shrink < SwatchSize; ++y)
        for (int x = 0; x < mask.Width; ++x)
            mask.Set(x, y, Color::Black);
    return mask;
}

} // namespace Orvo::Bake
