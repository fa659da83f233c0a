/*
 * Reads a design's YAML, lays it over an optional base, and turns it into joints at rest, levels
 * of detail and a flat list of placed parts. The constructor drives the reading in a fixed order:
 * the rig's joints come first, because levels and parts look joints up by name and fail on an
 * unknown one. A part's shape is built once and shared by its copies, whether repeated, mirrored
 * on its joint or twinned on the left. Mistakes are reported through the data node that holds
 * them.
 */
#include "bake/models/Design.h"

#include "bake/models/Livery.h"
#include "platform/reflect/Values.h"

namespace Orvo::Bake {
namespace {

// Flips x. A placement that holds it once turns triangles inside out, so whoever builds meshes
// from it must reckon with reversed winding.
const Mat4 Mirror = Math::Compose({}, Math::Identity, {-1.0f, 1.0f, 1.0f});

DataNode ReadFile(Job& job, const std::string& address) {
    return DataNode::ParseYaml(job.Read(address), address);
}

/// Maps add to the base's, `remove` takes an entry out, and anything else replaces.
DataNode Overlay(DataNode base, const DataNode& changes) {
    if (!base.IsMap() || !changes.IsMap())
        return changes;
    // Maps merge key by key, at any depth: {A: {x: 1, y: 2}} under {A: {y: remove, z: 3}} gives
    // {A: {x: 1, z: 3}}. `old` points into `base`, but the nested call takes its own copy before
    // Set touches the map.
    for (const DataNode& change : changes.Entries()) {
        const DataNode* old = base.Find(change.Key());
        if (change.IsScalar() && change.AsText() == "remove")
            base.Remove(change.Key());
        else
            base.Set(change.Key(), old ? Overlay(*old, change) : change);
    }
    return base;
}

/// The left twin of a joint whose name begins with "Right".
std::optional<std::string> TwinOf(const std::string& joint) {
    constexpr std::string_view Right = "Right";
    return joint.starts_with(Right) ? std::optional("Left" + joint.substr(Right.size())) : std::nullopt;
}

/// From the part's own space to its joint's, for each copy.
std::vector<Mat4> ReadPlacements(const DataNode& part) {
    const DataNode* position = part.Find("Position");
    const DataNode* rotation = part.Find("Rotation");
    const Mat4 first =
        Math::Compose(position ? ReadPoint(*position) : Vec3(), rotation ? FromData<Quat>(*rotation) : Math::Identity);
    const int count = part.Find("Repeat") ? FromData<int>(part.At("Repeat")) : 1;
    std::vector<Mat4> placements;
    for (int copy = 0; copy < count; ++copy) {
        // The turn comes after the part's own placement, so Position acts as the radius of the
        // ring: a Repeat of 3 puts copies at 0, 120 and 240 degrees about the joint. With Mirror
        // as well, each copy is followed by its reflection, which makes six.
        const float degrees = 360.0f * static_cast<float>(copy) / static_cast<float>(count);
        placements.push_back(Math::Compose({}, Math::AngleAxis(degrees, Math::Right)) * first);
        if (part.Find("Mirror") && part.At("Mirror").AsBool())
            placements.push_back(Mirror * placements.back());
    }
    return placements;
}

} // namespace

Design::Design(Job& job, const std::string& address) : File(ReadFile(job, address)) {
    // The base is named without its extension. Only one step is taken: this file's `base`
    // overrides the one that the base may have, which is not followed.
    if (const DataNode* base = File.Find("base"))
        File = Overlay(ReadFile(job, base->AsText() + ".yaml"), File);
    // Checked after the merge, so that the keys which came from the base are covered too.
    File.ExpectKeys({"base", "Kind", "Rig", "Texture", "Levels", "Occluded", "Finishes", "Parts", "Patterns",
                     "Markings", "Decals"});
    Kind = File.At("Kind").AsText();
    TextureSize = Vec2i(FromData<Vec2>(File.At("Texture")));
    Rig = ReadFile(job, File.At("Rig").AsText() + ".yaml");
    ReadJoints(Rig, {});
    ReadLevels();
    if (const DataNode* occluded = File.Find("Occluded"))
        Occluded = FromData<std::vector<std::string>>(*occluded);
    // Parts are grouped by joint, then by name. The joint goes along as its key's node, not as
    // text, so that an unknown joint can be reported where it is written.
    for (const DataNode& joint : File.At("Parts").Entries())
        for (const DataNode& part : joint.Entries())
            ReadPart(part, joint.KeyNode());
}

// Joints rest unrotated, so their positions simply add up.
void Design::ReadJoints(const DataNode& object, const Joint& parent) {
    const DataNode* children = object.Find("children");
    for (const DataNode& child : children ? children->Entries() : std::span<const DataNode>()) {
        // A key may be a path of its own: "Hips/Spine" hangs Spine below Hips. The joint above is
        // therefore looked up by the name before the last slash and not taken from `parent`. If it
        // isn't known, the position starts from zero.
        const std::filesystem::path path = std::filesystem::path(parent.Path) / child.Key();
        const auto above = Joints.find(path.parent_path().filename());
        Joint joint{path, above == Joints.end() ? Vec3() : above->second.Position};
        if (const DataNode* position = child.Find("position"))
            joint.Position += FromData<Vec3>(*position);
        // Joints are keyed by bare name, so the first of a name is kept. The reference handed down
        // stays valid while the recursion adds more, as a std::map doesn't move its elements.
        ReadJoints(child, Joints.emplace(path.filename(), joint).first->second);
    }
}

void Design::ReadLevels() {
    for (const DataNode& entry : File.At("Levels").Items()) {
        entry.ExpectKeys({"Distance", "Tolerance", "Merged"});
        Level& level =
            Levels.emplace_back(entry.At("Distance").AsFloat(), entry.At("Tolerance").AsFloat() * Centimetre);
        // Written as a negation so that a NaN fails too.
        if (!(level.Tolerance > 0.0f))
            entry.Fail("a tolerance must be above 0");
        if (const DataNode* merged = entry.Find("Merged"))
            for (const DataNode& host : merged->Entries())
                level.Merged[host.Key()] = std::filesystem::path(FindJoint(host).Path).filename();
    }
}

void Design::ReadPart(const DataNode& part, const DataNode& joint) {
    part.ExpectKeys({"Shell", "Tube", "Lathe", "Blob", "Ridges", "Creases", "Across", "Axis", "Caps", "Squareness",
                     "Position", "Rotation", "Repeat", "Mirror", "Finish", "Lining", "Levels", "Tolerance"});
    // Serves as a template: the loop below changes only the joint and the placement before each
    // push, and the copies share one shape.
    Part copy{.Name = part.Key(),
              .Shape = std::make_shared<Tessellator>(ReadSurface(part)),
              .Outside = ReadFinish(part.At("Finish"))};
    if (const DataNode* lining = part.Find("Lining"))
        copy.Lining = ReadFinish(*lining);
    if (const DataNode* levels = part.Find("Levels"))
        copy.Levels = static_cast<size_t>(levels->AsInteger());
    if (const DataNode* tolerance = part.Find("Tolerance"))
        copy.Tolerance = tolerance->AsFloat();
    if (!(copy.Tolerance > 0.0f))
        part.Fail("a tolerance must be above 0");

    for (const Mat4& placement : ReadPlacements(part)) {
        copy.Joint = joint.AsText();
        // A translation is enough to get from the joint to the model, because joints rest
        // unrotated.
        copy.Placement = Math::Compose(FindJoint(joint).Position, Math::Identity) * placement;
        Parts.push_back(copy);
        // The twin is reflected across the model's x = 0, not across the joint: a part at x = 0.3
        // on "RightHand" comes out at x = -0.3 on "LeftHand". The twin's own rest position isn't
        // consulted, so a rig has to be symmetrical for the part to sit right. A right-hand part
        // with Mirror makes four copies in all.
        if (const auto twin = TwinOf(copy.Joint); twin && Joints.contains(*twin)) {
            copy.Joint = *twin;
            copy.Placement = Mirror * copy.Placement;
            Parts.push_back(copy);
        }
    }
}

// The two reserved words are tried first, then the names of a rider's colours, and what is left is
// read as a plain colour.
Finish Design::ReadFinish(const DataNode& name) const {
    const DataNode* entry = File.At("Finishes").Find(name.AsText());
    if (!entry)
        name.Fail("there is no finish called " + name.AsText());
    const auto fields = entry->Items(2);
    const std::string& color = fields[0].AsText();
    Finish finish;
    if (color == "Livery")
        finish.Of = Finish::Kind::Livery;
    else if (color == "Glass")
        finish.Of = Finish::Kind::Glass;
    else if (const auto swatch = Livery::FindColor(color))
        finish = {.Of = Finish::Kind::Swatch, .Swatch = *swatch};
    else
        finish.Tint = FromData<Color>(fields[0]);
    // Set last, because the swatch branch replaces the whole finish and a plain colour brings an
    // alpha of its own.
    finish.Tint.A = fields[1].AsFloat();
    return finish;
}

const Joint& Design::FindJoint(const DataNode& name) const {
    const auto found = Joints.find(name.AsText());
    if (found == Joints.end())
        name.Fail("the rig has no joint called " + name.AsText());
    return found->second;
}

} // namespace Orvo::Bake
