/*
 * Builds a design's meshes level by level. Assemble measures occlusion once, BuildLevel then
 * gathers the parts into a solid and a glass sheet for each joint, and Assemble joins each pair
 * into a Piece. Meshes stay in the model's space until BuildLevel appends them to a sheet, because
 * shading has to happen there.
 */
#include "bake/models/Assembly.h"

#include "bake/models/Occlusion.h"

namespace Orvo::Bake {
namespace {

// Multiplies the level's tolerance: at 0.002 a lining is cut with 0.008, before the part's own
// factor.
constexpr float LiningCoarseness = 4.0f;
constexpr float LiningGap = 0.004f; ///< Metres inside the shell, on top of the level's tolerance.

MeshData BuildSheet(const Part& part, const Finish& finish, float tolerance, const Atlas& atlas) {
    MeshData mesh = part.Shape->Cut(tolerance * part.Tolerance);
    atlas.Map(mesh, part, finish);
    for (Vertex& vertex : mesh.Vertices) {
        vertex.Position = Math::TransformPoint(part.Placement, vertex.Position);
        vertex.Normal = Math::TransformVector(part.Placement, vertex.Normal);
        vertex.Color = finish.Tint.Packed();
    }
    // A mirroring placement flips the winding. Reversing the whole list turns each triangle back:
    // 0 1 2 3 4 5 becomes 5 4 3 2 1 0, still in threes.
    if (glm::determinant(part.Placement) < 0.0f)
        std::ranges::reverse(mesh.Indices);
    return mesh;
}

MeshData BuildLining(const Part& part, const Design::Level& level, const Atlas& atlas) {
    MeshData mesh = BuildSheet(part, *part.Lining, level.Tolerance * LiningCoarseness, atlas);
    TurnInsideOut(mesh);
    for (Vertex& vertex : mesh.Vertices)
        vertex.Position += vertex.Normal * (LiningGap + level.Tolerance);
    return mesh;
}

// Glass neither casts nor receives occlusion, since both MeasureOcclusion and BuildLevel ask here.
bool IsOccluded(const Design& design, const Part& part) {
    return part.Outside.Of != Finish::Kind::Glass && std::ranges::count(design.Occluded, part.Joint) > 0;
}

Occlusion MeasureOcclusion(const Design& design, const Atlas& atlas) {
    MeshData whole;
    // Uses the finest level without linings, and the result shades all the levels.
    for (const Part& part : design.Parts)
        if (IsOccluded(design, part))
            whole.Append(BuildOutside(part, design.Levels.at(0), atlas));
    return Occlusion(whole);
}

struct Sheets {
    MeshData Solid;
    MeshData Glass;
};

std::map<std::string, Sheets> BuildLevel(const Design& design, size_t index, const Atlas& atlas,
                                         const Occlusion& occlusion) {
    const Design::Level& level = design.Levels[index];
    std::map<std::string, Sheets> joints;
    for (const Part& part : design.Parts) {
        // A part with Levels 2 appears in levels 0 and 1 only.
        if (index >= part.Levels)
            continue;
        MeshData mesh = BuildOutside(part, level, atlas);
        if (part.Lining)
            mesh.Append(BuildLining(part, level, atlas));
        if (IsOccluded(design, part))
            occlusion.Shade(mesh);

        // A level may merge a joint into another. The part then goes to that joint's sheet and is
        // moved relative to that joint's position.
        const auto merged = level.Merged.find(part.Joint);
        const std::string& joint = merged == level.Merged.end() ? part.Joint : merged->second;
        MeshData& sheet = part.Outside.Of == Finish::Kind::Glass ? joints[joint].Glass : joints[joint].Solid;
        sheet.Append(mesh, Math::Compose(-design.Joints.at(joint).Position, Math::Identity));
    }
    return joints;
}

} // namespace

MeshData BuildOutside(const Part& part, const Design::Level& level, const Atlas& atlas) {
    return BuildSheet(part, part.Outside, level.Tolerance, atlas);
}

std::vector<Piece> Assemble(const Design& design, const Atlas& atlas) {
    const Occlusion occlusion = MeasureOcclusion(design, atlas);
    std::vector<Piece> pieces;
    for (size_t level = 0; level < design.Levels.size(); ++level) {
        for (const auto& [joint, sheets] : BuildLevel(design, level, atlas, occlusion)) {
            MeshData& mesh = pieces.emplace_back(joint, level, sheets.Solid).Mesh;
            // Without glass the mesh is left with no explicit sub-mesh. With glass, the solid part
            // is closed first even if it is empty, so that glass keeps the second place.
            if (sheets.Glass.Indices.empty())
                continue;
            mesh.EndSubMesh();
            mesh.Append(sheets.Glass);
            mesh.EndSubMesh();
        }
    }
    return pieces;
}

} // namespace Orvo::Bake
