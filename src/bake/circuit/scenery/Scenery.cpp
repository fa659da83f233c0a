/*
 * Sorts geometry into meshes by tier, map square and finish, then hands them out as model meshes
 * and as a description of the scene objects that draw them. MeshAt and Build fill the squares;
 * Meshes, Solid and Describe read them. The readers walk the same sorted map, so entry n is the
 * same square in each, provided that nothing is added between the calls.
 */
#include "bake/circuit/scenery/Scenery.h"

#include "bake/tools/Rounding.h"
#include "platform/reflect/Reflect.h"

namespace Orvo::Bake {
namespace {

struct TierRules {
    std::string_view Name;
    float SquareSize;
    int SeenUpTo; ///< 0 for no limit.
    bool CastsShadows;
};

// Looked up by the number of the tier, so the rows must stay in the order of the enum. The plant
// tiers have no limit here, because DescribeLevels sets their distances.
constexpr TierRules Rules[] = {
    {"Ground", 300.0f, 0, false},  {"Barriers", 200.0f, 380, false},  {"Marks", 125.0f, 230, false},
    {"Terrain", 600.0f, 0, false}, {"Structures", 250.0f, 600, true}, {"Details", 125.0f, 120, true},
    {"Woods", 300.0f, 560, false}, {"FinePlants", 125.0f, 0, true},   {"RoughPlants", 125.0f, 0, false},
};
constexpr int FinePlantsUpTo = 165;
constexpr int RoughPlantsUpTo = 720;

const TierRules& RulesOf(Tier tier) {
    return Rules[static_cast<size_t>(tier)];
}

} // namespace

REFLECT_ENUM(Finish, Asphalt, Grass, Gravel, Land, Paint, Foliage, Rail, Adverts, Boards, Crowd, Glass, Banner);

std::string Scenery::Square::Name() const {
    return fmt::format("{}_{}_{}", RulesOf(Tier).Name, X, Z);
}

// Floor, unlike truncation, keeps the squares on either side of zero apart: on Ground, x = -10 and
// z = 310 give -0.03 and 1.03, hence Ground_-1_1. A missing mesh is created empty. The reference
// stays valid while others are added, since entries of a std::map do not move.
MeshData& Scenery::MeshAt(Tier tier, Finish finish, Vec3 position) {
    const Vec3 square = position / RulesOf(tier).SquareSize;
    return m_squares[{tier, Math::FloorToInt(square.x), Math::FloorToInt(square.z)}][finish];
}

MeshBuilder Scenery::Build(Tier tier, Finish finish, const Mat4& placement, Color paint) {
    // Column 3 of the matrix is its translation. The whole piece goes to the square of that point,
    // even where it reaches over the border.
    MeshBuilder builder(MeshAt(tier, finish, Vec3(placement[3])), placement);
    builder.Paint = paint;
    return builder;
}

std::vector<NamedMesh> Scenery::Meshes() const {
    std::vector<NamedMesh> meshes;
    for (const auto& [square, parts] : m_squares) {
        MeshData& mesh = meshes.emplace_back(NamedMesh{square.Name()}).Data;
        // One submesh for each finish, in the order of the enum; Describe lists the materials in
        // the same order.
        for (const auto& part : parts) {
            mesh.Append(part.second);
            mesh.EndSubMesh();
        }
    }
    return meshes;
}

std::vector<bool> Scenery::Solid() const {
    std::vector<bool> solid;
    for (const auto& entry : m_squares)
        solid.push_back(entry.first.Tier == Tier::Structures);
    return solid;
}

DataNode Scenery::DescribeLevels(const Square& fine) const {
    const auto level = [](int distance, const std::string& object) {
        return DataNode::Map({{"Distance", distance}, {"Renderers", DataNode::List({object})}});
    };
    // Both plant tiers have squares of 125, so equal X and Z cover the same ground. A change to
    // one size must be made to the other.
    const Square rough{Tier::RoughPlants, fine.X, fine.Z};
    return DataNode::Map(
        {{"Center", Rounded(m_squares.at(fine).begin()->second.ComputeBounds().Center)},
         {"Levels", DataNode::List({level(FinePlantsUpTo, "."), level(RoughPlantsUpTo, rough.Name())})}});
}

DataNode Scenery::Describe(const std::string& model, const std::string& banner, const std::string& occlusion) const {
    DataNode objects;
    DataNode table = DataNode::List();
    for (const auto& [square, parts] : m_squares) {
        DataNode materials;
        for (const auto& part : parts)
            materials.Append(part.first == Finish::Banner ? banner
                                                          : "materials/circuit#" + WriteData(part.first).AsText());
        const TierRules& rules = RulesOf(square.Tier);
        const DataNode renderer = DataNode::Map({{"Mesh", model + "#" + square.Name()},
                                                 {"Materials", materials},
                                                 {"CastShadows", rules.CastsShadows ? "On" : "Off"},
                                                 {"MaxDistance", rules.SeenUpTo}});
        DataNode& object = objects.Set(square.Name(), DataNode::Map({{"MeshRenderer", renderer}}));
        table.Append(square.Name());
        if (square.Tier == Tier::FinePlants)
            object.Set("LodGroup", DescribeLevels(square));
    }
    objects.Set("Occlusion", DataNode::Map({{"MeshRenderersReferenceSystem", DataNode::Map({{"MeshRenderers", table}})},
                                            {"OcclusionSystem", DataNode::Map({{"MeshRenderersReferenceSystem", "."},
                                                                               {"AutoLoadData", occlusion}})}}));
    return objects;
}

} // namespace Orvo::Bake
