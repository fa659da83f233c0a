/*
 * Draws each sprite of a YAML set and writes it as a PNG. DrawSprite settles size and density,
 * then has a ShapePainter put the shapes on a canvas in the order of the list, so that later ones
 * cover or erase earlier ones. The painter turns units into pixels, and arcs into points, before
 * it calls the canvas. Transparent pixels get their colour last, when no shape can change them any
 * more.
 */
#include "bake/sprites/SpriteSet.h"

#include "bake/driver/Generator.h"
#include "bake/tools/Lettering.h"
#include "platform/reflect/Values.h"

namespace Orvo::Bake {
namespace {

constexpr float DefaultStroke = 2.0f;
constexpr float MaxSide = 2048.0f;
constexpr float DegreesPerArcStep = 5.0f;

/// Paints shapes given in units, y down, on a canvas of pixels, y up.
class ShapePainter {
public:
    ShapePainter(Canvas& canvas, float density, Job& job) : m_canvas(canvas), m_density(density), m_job(job) {}

    // The first of the shape keys that is found decides what is drawn, and without one it is a
    // text, which needs a Box. Width counts only for Arc and Line. Erase is merely let through
    // here, as DrawSprite acts on it.
    void Paint(const DataNode& shape) {
        shape.ExpectKeys({"Rect", "Disc", "Arc", "Line", "Polygon", "Text", "Box", "Width", "Color", "Erase"});
        const Color color = shape.Find("Color") ? FromData<Color>(shape.At("Color")) : Color::White;
        const float width = (shape.Find("Width") ? shape.At("Width").AsFloat() : DefaultStroke) * m_density;
        if (const DataNode* rect = shape.Find("Rect")) {
            const std::vector<float> values = Numbers(*rect, 4, 5);
            m_canvas.Rectangle(ToBox(values), color, values.size() > 4 ? values[4] * m_density : 0.0f);
        } else if (const DataNode* disc = shape.Find("Disc")) {
            const std::vector<float> values = Numbers(*disc, 3, 3);
            m_canvas.Circle(ToPixels({values[0], values[1]}), values[2] * m_density, color);
        } else if (const DataNode* arc = shape.Find("Arc")) {
            Stroke(ArcPoints(Numbers(*arc, 3, 5)), width, color);
        } else if (const DataNode* line = shape.Find("Line")) {
            Stroke(Points(*line), width, color);
        } else if (const DataNode* polygon = shape.Find("Polygon")) {
            m_canvas.Polygon(Points(*polygon), color);
        } else {
            Lettering(m_job).Draw(m_canvas, shape.At("Text").AsText(), ToBox(Numbers(shape.At("Box"), 4, 4)), color);
        }
    }

private:
    // Asks for the long form's count whenever the short one does not match: an arc of four numbers
    // is held to five. ArcPoints relies on this, since it reads arc[4] as soon as there are more
    // than three.
    static std::vector<float> Numbers(const DataNode& node, size_t shortForm, size_t longForm) {
        node.Items(node.Items().size() == shortForm ? shortForm : longForm);
        return FromData<std::vector<float>>(node);
    }

    Vec2 ToPixels(Vec2 point) const { return {point.x * m_density, m_canvas.Area().Height - point.y * m_density}; }

    // From left, top, width and height. At density 2 on a canvas 64 pixels high, {1, 2, 10, 4}
    // reaches from (2, 52) to (22, 60): the lower edge in units gives the minimum, because y is
    // flipped.
    Rect ToBox(const std::vector<float>& box) const {
        return Rect::FromMinMax(ToPixels({box[0], box[1] + box[3]}), ToPixels({box[0] + box[2], box[1]}));
    }

    std::vector<Vec2> Points(const DataNode& node) const {
        const auto values = FromData<std::vector<float>>(node);
        if (values.size() < 4 || values.size() % 2 != 0)
            node.Fail("expected the x and y of two points or more");
        std::vector<Vec2> points;
        for (size_t at = 0; at < values.size(); at += 2)
            points.push_back(ToPixels({values[at], values[at + 1]}));
        return points;
    }

    /// From centre, radius and, unless it is a whole ring, two angles in degrees clockwise from the top.
    std::vector<Vec2> ArcPoints(const std::vector<float>& arc) const {
        const float from = arc.size() > 3 ? arc[3] : 0.0f;
        // The sweep goes from the first angle to the second as they are written: 350 to 10 runs
        // 340 degrees anticlockwise, and the short way over the top is 350 to 370.
        const float sweep = arc.size() > 3 ? Math::Clamp(arc[4] - from, -360.0f, 360.0f) : 360.0f;
        // At least one step, so that equal angles still give Stroke a segment to measure.
        const int steps = std::max(Math::CeilToInt(std::abs(sweep) / DegreesPerArcStep), 1);
        std::vector<Vec2> points;
        for (int step = 0; step <= steps; ++step) {
            const float angle = (from + sweep * float(step) / float(steps)) * Math::DegToRad;
            points.push_back(ToPixels({arc[0] + arc[2] * std::sin(angle), arc[1] - arc[2] * std::cos(angle)}));
        }
        return points;
    }

    /// As one shape, so that the joints are not painted twice.
    void Stroke(const std::vector<Vec2>& points, float width, Color color) {
        const auto distanceAt = [&](Vec2 pixel) {
            float nearest = Math::MaxFloat;
            for (size_t at = 1; at < points.size(); ++at)
                nearest = std::min(nearest, DistanceToSegment(pixel, points[at - 1], points[at]));
            return nearest - 0.5f * width;
        };
        m_canvas.Fill(m_canvas.Area(), distanceAt, color);
    }

    Canvas& m_canvas;
    float m_density;
    Job& m_job;
};

// Multiplies what is left: an alpha of 0.8 under a stencil of 0.25 becomes 0.6. The stencil's
// colour has no effect, but a half-transparent one erases by half. Both images must have the same
// size.
void Erase(Image& picture, const Image& stencil) {
    for (int y = 0; y < picture.Height; ++y) {
        for (int x = 0; x < picture.Width; ++x)
            picture.Set(x, y, picture.At(x, y).WithAlpha(picture.At(x, y).A * (1.0f - stencil.At(x, y).A)));
    }
}

/// Filtering mixes in the colour of transparent pixels too, and black ones would give the sprite a dark rim.
void ColorTransparentPixels(Image& picture) {
    Vec4 sum;
    for (int y = 0; y < picture.Height; ++y) {
        for (int x = 0; x < picture.Width; ++x)
            sum += picture.At(x, y).WithAlpha(1.0f).Rgba() * picture.At(x, y).A;
    }
    // The sum's w is the total alpha, so the division gives the mean colour weighted by opacity; a
    // picture with nothing on it has none. Only pixels that equal Color::Clear are replaced, and
    // they stay transparent.
    if (sum.w > 0.0f)
        std::ranges::replace(picture.Pixels, Color::Clear.Packed(), Color(Vec3(sum) / sum.w, 0.0f).Packed());
}

void BakeSpriteSet(Job& job) {
    const DataNode set = DataNode::ParseYaml(job.Read(job.Name()), job.Name());
    set.ExpectKeys({"Size", "Density", "Sprites"});
    for (const DataNode& sprite : set.At("Sprites").Entries())
        job.Write(fmt::format("ui/{0}/{1}.png", job.Stem(), sprite.Key()), EncodePng(DrawSprite(sprite, set, job)));
}

const Generator Sprites({
    .Name = "sprites",
    .Sources = {"bake/sprites"},
    .Descriptions = {"ui/sprites/*.yaml"},
    .Plan = [](JobList& jobs) { jobs.AddForEach("ui/sprites/*.yaml", BakeSpriteSet); },
});

} // namespace

Image DrawSprite(const DataNode& sprite, const DataNode& set, Job& job) {
    if (sprite.IsMap())
        sprite.ExpectKeys({"Size", "Density", "Shapes"});
    const auto setting = [&](std::string_view key) -> const DataNode& {
        return (sprite.Find(key) ? sprite : set).At(key);
    };
    const float density = setting("Density").AsFloat();
    const Vec2 size = glm::round(FromData<Vec2>(setting("Size")) * density);
    // The negated form also refuses NaN, which fails these comparisons.
    if (!(size.x >= 1.0f && size.y >= 1.0f && size.x <= MaxSide && size.y <= MaxSide))
        sprite.Fail(fmt::format("a sprite has 1 to {0} pixels each way", MaxSide));

    Canvas canvas(int(size.x), int(size.y));
    for (const DataNode& shape : (sprite.IsMap() ? sprite.At("Shapes") : sprite).Items()) {
        if (shape.Find("Erase") && shape.At("Erase").AsBool()) {
            // Painted on an empty canvas of its own first, so that an erased shape gets the same
            // smooth edges as a painted one.
            Canvas stencil(int(size.x), int(size.y));
            ShapePainter(stencil, density, job).Paint(shape);
            Erase(canvas.Picture, stencil.Picture);
        } else {
            ShapePainter(canvas, density, job).Paint(shape);
        }
    }
    ColorTransparentPixels(canvas.Picture);
    return canvas.Picture;
}

} // namespace Orvo::Bake
