/*
 * Paints a rider's livery by asking, for each texel of the painted parts, whether a flat shape
 * seen from one side covers it. The constructor surveys the texels once for the design, and Paint
 * then reuses them for each livery. Paint starts from the swatches and lays the pattern's layers
 * and then the markings on top, so later layers cover earlier ones. For each layer PaintLayer cuts
 * a Stencil, projects the texels into the layer's view with Sight, and blends the colour in by
 * coverage.
 */
#include "bake/models/Paintwork.h"

#include "bake/models/Assembly.h"
#include "platform/reflect/Reflect.h"

namespace Orvo::Bake {
namespace {

constexpr float StencilPixel = 0.003f; ///< Metres: about the size of a texel, which smooths the edges.
// Empty pixels round the shape let its soft edge run out to nothing before the sheet ends.
constexpr float StencilBorder = 2.0f * StencilPixel;
// Each pass doubles the corners: a square ends with 4 * 8 = 32.
constexpr int RoundingPasses = 3;
constexpr float FacingFade = 0.04f;

enum class View { Side, Top, Front, Back };
REFLECT_ENUM(View, Side, Top, Front, Back);

/// Where a texel lies in the view, and how squarely it faces it. Views are (z, y), (x, z), (x, y) and (x, y).
struct Sighting {
    Vec2 Place;
    float Facing = 0.0f;
    bool IsBackwards = false; ///< Lettering would read from right to left here.
};

// From the side, the sign of x makes an outward normal count as facing on both halves of the
// model, and it is the half at negative x where lettering runs backwards.
Sighting Sight(View view, const Atlas::Texel& texel) {
    const Vec3& point = texel.Position;
    if (view == View::Side)
        return {{point.z, point.y}, texel.Normal.x * Math::Sign(point.x), point.x < 0.0f};
    if (view == View::Top)
        return {{point.x, point.z}, texel.Normal.y};
    return {{point.x, point.y}, view == View::Front ? texel.Normal.z : -texel.Normal.z, view == View::Front};
}

/// A shape cut out of a sheet, in a view's metres.
class Stencil {
public:
    Stencil(Vec2 min, Vec2 max)
        : Sheet(Math::CeilToInt((max.x - min.x + 2.0f * StencilBorder) / StencilPixel),
                Math::CeilToInt((max.y - min.y + 2.0f * StencilBorder) / StencilPixel)),
          Middle(0.5f * (min + max)),
          m_corner(min - StencilBorder) {}

    Vec2 ToPixels(Vec2 place) const { return (place - m_corner) / StencilPixel; }

    float Coverage(Vec2 place) const {
        // Pixel centres lie at halves. A place at pixel 10.75 becomes 10.25 and mixes pixels 10
        // and 11 by three to one.
        const Vec2 pixel = ToPixels(place) - 0.5f;
        const Image& picture = Sheet.Picture;
        const Vec2i first(pixel);
        // Negative values must be refused by the unrounded pixel, since the cast above turns -0.4
        // into 0. The upper checks leave room for the neighbour that the blend reads.
        if (pixel.x < 0.0f || pixel.y < 0.0f || first.x + 1 >= picture.Width || first.y + 1 >= picture.Height)
            return 0.0f;
        const Vec2 share = pixel - Vec2(first);
        const auto row = [&](int y) {
            return Math::Lerp(picture.At(first.x, y).A, picture.At(first.x + 1, y).A, share.x);
        };
        return Math::Lerp(row(first.y), row(first.y + 1), share.y);
    }

    Canvas Sheet;
    Vec2 Middle;

private:
    Vec2 m_corner;
};

/// Cuts every corner, again and again. A corner that is written twice stays sharp.
std::vector<Vec2> Rounded(std::vector<Vec2> corners) {
    // Each edge, the closing one included, is replaced by its points at a quarter and three
    // quarters. Between two equal corners both points fall on the corner itself, so it is still
    // there twice for the next pass.
    for (int pass = 0; pass < RoundingPasses; ++pass) {
        std::vector<Vec2> cut;
        for (size_t i = 0; i < corners.size(); ++i)
            for (const float share : {0.25f, 0.75f})
                cut.push_back(Math::Lerp(corners[i], corners[(i + 1) % corners.size()], share));
        corners = std::move(cut);
    }
    // Doubles may go only now: dropped between passes, a sharp corner would be cut by the next
    // one.
    corners.erase(std::ranges::unique(corners).begin(), corners.end());
    return corners;
}

Stencil CutShape(const DataNode& outline, bool rounded) {
    auto corners = FromData<std::vector<Vec2>>(outline);
    if (corners.size() < 3)
        outline.Fail("a shape needs three corners or more");
    Vec2 min(Math::MaxFloat);
    Vec2 max(-Math::MaxFloat);
    for (Vec2& corner : corners) {
        corner *= Centimetre;
        min = glm::min(min, corner);
        max = glm::max(max, corner);
    }
    // The bounds of the unrounded corners will do, because cutting corners never leads outside
    // them.
    Stencil stencil(min, max);
    for (Vec2& corner : corners)
        corner = stencil.ToPixels(corner);
    stencil.Sheet.Polygon(rounded ? Rounded(corners) : corners, Color::White);
    return stencil;
}

Stencil CutText(const Lettering& lettering, const DataNode& layer, const Livery& livery) {
    const std::map<std::string, std::string> words{
        {"$Number", livery.Number}, {"$Name", livery.Name}, {"$Maker", livery.Maker}};
    std::string text = layer.At("Text").AsText();
    // Only a text that is nothing but the placeholder is replaced; "$Number" inside a longer text
    // stays as written.
    if (const auto word = words.find(text); word != words.end())
        text = word->second;
    // The letter is taken as an unsigned char because std::toupper is undefined for negative
    // values.
    std::ranges::transform(text, text.begin(), [](unsigned char letter) { return std::toupper(letter); });

    const Vec2 middle = FromData<Vec2>(layer.At("At")) * Centimetre;
    const Vec2 size = glm::abs(FromData<Vec2>(layer.At("Size"))) * Centimetre;
    // The sheet spans twice the text's box, which leaves half a box free on each side for
    // lettering that overruns. A Size of 20 by 10 cm gets 40 by 20 cm, plus the border.
    Stencil stencil(middle - size, middle + size);
    const Vec2 corner = stencil.ToPixels(middle - 0.5f * size);
    lettering.Draw(stencil.Sheet, text, {corner.x, corner.y, size.x / StencilPixel, size.y / StencilPixel},
                   Color::White);
    return stencil;
}

} // namespace

Paintwork::Paintwork(Job& job, const Design& design, const Atlas& atlas)
    : m_design(design), m_atlas(atlas), m_lettering(job) {
    for (const Part& part : design.Parts) {
        if (part.Outside.Of != Finish::Kind::Livery)
            continue;
        // Copies of a part share its name, so their texels gather under one key and a layer that
        // names the part reaches all of them. The survey uses the first level's geometry; a design
        // with a painted part but no levels throws here.
        const auto texels = atlas.Survey(BuildOutside(part, design.Levels.at(0), atlas), part);
        std::ranges::copy(texels, std::back_inserter(m_texels[part.Name]));
    }
}

Image Paintwork::Paint(const Livery& livery) const {
    Image picture = m_atlas.PaintSwatches(livery.Colors);
    for (const DataNode* layers : {&m_design.File.At("Patterns").At(livery.Pattern), &m_design.File.At("Markings")})
        for (const DataNode& layer : layers->Items())
            PaintLayer(picture, layer, livery);
    return picture;
}

void Paintwork::PaintLayer(Image& picture, const DataNode& layer, const Livery& livery) const {
    layer.ExpectKeys({"On", "From", "Color", "Polygon", "Curve", "Text", "At", "Size", "Facing"});
    const bool isText = layer.Find("Text") != nullptr;
    // Text goes before Curve, and Curve before Polygon, if a layer has more than one.
    const Stencil stencil = isText                ? CutText(m_lettering, layer, livery)
                            : layer.Find("Curve") ? CutShape(layer.At("Curve"), true)
                                                  : CutShape(layer.At("Polygon"), false);
    const auto view = FromData<View>(layer.At("From"));
    // A rider's colour name is tried first, which lets one pattern serve all riders; anything else
    // is read as a fixed colour.
    const auto ownColor = Livery::FindColor(layer.At("Color").AsText());
    const Color color = ownColor ? livery.Colors[*ownColor] : FromData<Color>(layer.At("Color"));
    // From the side paint goes right through a part, unless told otherwise; from elsewhere it stays on the near face.
    const float leastFacing = layer.Find("Facing")            ? layer.At("Facing").AsFloat()
                              : view == View::Side && !isText ? -Math::Infinity
                                                              : 0.0f;

    for (const DataNode& name : layer.At("On").Items()) {
        const auto part = m_texels.find(name.AsText());
        if (part == m_texels.end())
            name.Fail("there is no painted part called " + name.AsText());
        for (const Atlas::Texel& texel : part->second) {
            auto [place, facing, isBackwards] = Sight(view, texel);
            // Reflected about the text's own middle, so that it reads properly and stays where it
            // was: with the middle at 0.5, a place at 0.7 looks up 0.3.
            if (isText && isBackwards)
                place.x = 2.0f * stencil.Middle.x - place.x;
            // From the top, front and back a shape is drawn for the half at positive x and shows
            // on both: x = -0.1 looks up 0.1.
            if (!isText && view != View::Side)
                place.x = std::abs(place.x);
            // Paint fades in as the surface turns towards the view: with a least facing of 0, a
            // facing of 0.02 gives half and 0.04 gives all. A least facing of minus infinity makes
            // the quotient infinite, which clamps to 1, so the normal has no say.
            const float cover = stencil.Coverage(place) * Math::Clamp01((facing - leastFacing) / FacingFade) * color.A;
            // The colour's alpha is already part of the cover, so the colour itself goes in at
            // alpha 1.
            if (cover > 0.0f)
                picture.Set(texel.Pixel.x, texel.Pixel.y,
                            Math::Lerp(picture.At(texel.Pixel.x, texel.Pixel.y), color.WithAlpha(1.0f), cover));
        }
    }
}

} // namespace Orvo::Bake
