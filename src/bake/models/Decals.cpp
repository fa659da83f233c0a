/*
 * Turns the decals of a design into projectors on its joints, draws the pictures they throw, and
 * lists for each livery which picture and colour goes with which projector. DescribeProjectors and
 * DescribeDecals both use a decal's key as the projector's name, which ties their results
 * together. The pictures' addresses come from the same two helpers when they are drawn and when
 * they are described.
 */
#include "bake/models/Decals.h"

#include "bake/models/Surface.h"
#include "bake/tools/Canvas.h"
#include "bake/tools/Lettering.h"
#include "platform/graphics/Image.h"
#include "platform/reflect/Values.h"

#include <set>

#include <fmt/format.h>

namespace Orvo::Bake {
namespace {

// Pixels. A number is about as wide as two figures are; a sticker's name runs long.
constexpr Vec2i NumberSize{192, 128};
constexpr Vec2i StickerSize{512, 128};
constexpr float StickerBorder = 12.0f;
constexpr float StickerCorner = 24.0f;

// DescribeDecals takes whatever is neither Number nor Sponsor1 for Sponsor2, so a name added here
// needs a branch there.
const std::set<std::string> Pictures{"Number", "Sponsor1", "Sponsor2"};

std::string NumberPicture(const Livery& livery) {
    return fmt::format("liveries/{}/number.png", livery.Id);
}

std::string SponsorPicture(std::string_view sponsor) {
    return fmt::format("sponsors/{}.png", sponsor);
}

/// The decals of a design file, or else of its base.
DataNode ReadDecals(Job& job, const std::string& address) {
    // Reading through the job notes each file of the chain as an input, so a change in a base
    // reruns the job too.
    const DataNode file = DataNode::ParseYaml(job.Read(address), address);
    // A design's own decals replace those of its base as a whole; the two are not merged. An empty
    // entry therefore drops the base's decals.
    if (const DataNode* decals = file.Find("Decals"))
        return *decals;
    // The base is named without its extension, and may have a base itself. A chain that ends
    // without decals gives an empty map.
    if (const DataNode* base = file.Find("base"))
        return ReadDecals(job, base->AsText() + ".yaml");
    return DataNode::Map();
}

// Both DescribeProjectors and DescribeDecals call this before they use a decal's values.
void CheckDecal(const DataNode& decal) {
    decal.ExpectKeys({"On", "Position", "Rotation", "Height", "Reach", "Picture", "Color"});
    if (!Pictures.contains(decal.At("Picture").AsText()))
        decal.At("Picture").Fail("a decal throws Number, Sponsor1 or Sponsor2");
}

Image DrawNumber(const Lettering& lettering, const Livery& livery) {
    Canvas sheet(NumberSize.x, NumberSize.y);
    // Drawn in white, once for each livery; DescribeDecals gives the colour separately for each
    // decal.
    lettering.Draw(sheet, livery.Number, sheet.Area(), Color::White);
    return sheet.Picture;
}

Image DrawSticker(const Lettering& lettering, const DataNode& sponsor) {
    sponsor.ExpectKeys({"Name", "Colors"});
    const auto colors = sponsor.At("Colors").Items(2);
    Canvas sheet(StickerSize.x, StickerSize.y);
    // The first colour fills the ground, the second is for the lettering.
    sheet.Rectangle(sheet.Area(), FromData<Color>(colors[0]), StickerCorner);
    const Rect area = sheet.Area();
    // The border counts double at the sides: on a ground of 512 by 128 the name gets 464 by 104,
    // starting at (24, 12).
    const Rect inside{area.X + 2.0f * StickerBorder, area.Y + StickerBorder, area.Width - 4.0f * StickerBorder,
                      area.Height - 2.0f * StickerBorder};
    lettering.Draw(sheet, sponsor.At("Name").AsText(), inside, FromData<Color>(colors[1]));
    return sheet.Picture;
}

} // namespace

std::vector<std::pair<std::string, DataNode>> DescribeProjectors(const Design& design) {
    std::vector<std::pair<std::string, DataNode>> projectors;
    const DataNode* decals = design.File.Find("Decals");
    // A design without decals yields an empty list, not an error.
    for (const DataNode& decal : decals ? decals->Entries() : std::span<const DataNode>()) {
        CheckDecal(decal);
        const auto joint = design.Joints.find(decal.At("On").AsText());
        if (joint == design.Joints.end())
            decal.At("On").Fail("the rig has no joint called " + decal.At("On").AsText());
        // Joints rest unrotated: a place in the model at rest is the joint's place and one from it.
        const Vec3 position = FromData<Vec3>(decal.At("Position")) * Centimetre - joint->second.Position;
        // The nearest and the farthest distance at which the projector works, in that order.
        const Vec2 reach = FromData<Vec2>(decal.At("Reach")) * Centimetre;
        const DataNode* rotation = decal.Find("Rotation");
        // The orthographic size is half the height: a Height of 20 gives 10 centimetres.
        DataNode projector = DataNode::Map({{"Orthographic", true},
                                            {"OrthographicSize", 0.5f * decal.At("Height").AsFloat() * Centimetre},
                                            {"Near", reach.x},
                                            {"Far", reach.y}});
        projectors.emplace_back(joint->second.Path + "/" + decal.Key(),
                                DataNode::Map({{"position", DataNode::List({position.x, position.y, position.z})},
                                               {"rotation", rotation ? *rotation : DataNode::List({0, 0, 0})},
                                               {"CustomizatorProjector", projector}}));
    }
    return projectors;
}

void DrawDecalPictures(Job& job, const std::vector<Livery>& liveries) {
    const Lettering lettering(job);
    const DataNode sponsors = DataNode::ParseYaml(job.Read(SponsorFile), SponsorFile);
    // Draws each sponsor in the file, whether or not a livery uses it. A livery's sponsor must be
    // a key of this file for its address to have a picture.
    for (const DataNode& sponsor : sponsors.Entries())
        job.Write(SponsorPicture(sponsor.Key()), EncodePng(DrawSticker(lettering, sponsor)));
    for (const Livery& livery : liveries)
        job.Write(NumberPicture(livery), EncodePng(DrawNumber(lettering, livery)));
}

DataNode DescribeDecals(Job& job, const std::string& design, const Livery& livery) {
    DataNode described = DataNode::List();
    const DataNode decals = ReadDecals(job, design);
    for (const DataNode& decal : decals.Entries()) {
        CheckDecal(decal);
        const std::string picture = decal.At("Picture").AsText();
        // A livery with too few sponsors throws here, but only when a decal asks for the missing
        // one.
        const std::string address = picture == "Number"     ? NumberPicture(livery)
                                    : picture == "Sponsor1" ? SponsorPicture(livery.Sponsors.at(0))
                                                            : SponsorPicture(livery.Sponsors.at(1));
        Color color = Color::White;
        if (const DataNode* named = decal.Find("Color")) {
            // The text may name one of the livery's own colours, which then differs between
            // liveries; otherwise it is read as a colour itself. Without an entry the decal stays
            // white.
            const auto own = Livery::FindColor(named->AsText());
            color = own ? livery.Colors[*own] : FromData<Color>(*named);
        }
        described.Append(
            DataNode::Map({{"Projector", decal.Key()}, {"Picture", address}, {"Color", "#" + color.ToHex()}}));
    }
    return described;
}

} // namespace Orvo::Bake
