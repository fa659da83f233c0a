#include "bake/circuit/race/Collision.h"

#include "bake/tools/MeshBuilder.h"

namespace Orvo::Bake {
namespace {

/// A sloping corner is a twisted surface, which a wheel would feel through wider triangles.
constexpr int RoadColumns = 5;
constexpr float KerbLip = 0.004f; ///< Keeps the kerb's outer edge above the grass.
constexpr float WallDepth = 1.0f;
constexpr float WallHeight = 6.0f; ///< Far above the barrier that is drawn, so that no rider is thrown over it.

using Section = std::vector<Vec3>;

/// Joins the sections of each run of stations that have one, and reaches a station further at both ends.
void AddRuns(MeshData& mesh, int count, const std::function<bool(int)>& isPresent,
             const std::function<Section(int)>& sectionAt) {
    std::vector<Section> run;
    for (int i = 0; i <= count; ++i) {
        run.push_back(sectionAt(i));
        if (i < count && (isPresent(i) || isPresent(i + 1)))
            continue;
        if (run.size() > 1)
            MeshBuilder(mesh).Loft(run, false);
        run.clear();
    }
}

bool Everywhere(int) {
    return true;
}

MeshData BuildRoad(const Circuit& circuit) {
    MeshData mesh;
    AddRuns(mesh, circuit.Count(), Everywhere, [&](int i) {
        const Station& station = circuit.Road[i];
        Section section{station.Beyond(Side::Left, 0.0f)};
        for (int column = 1; column < RoadColumns; ++column)
            section.push_back(station.At(
                Math::Lerp(-station.Width.Left, station.Width.Right, static_cast<float>(column) / RoadColumns)));
        section.push_back(station.Beyond(Side::Right, 0.0f));
        return section;
    });
    return mesh;
}

/// A profile is a list of (distance from the asphalt, height), going outwards.
void AddVergeBand(MeshData& mesh, const Circuit& circuit, const std::function<bool(const Verge&)>& isPresent,
                  const std::function<std::vector<Vec2>(const Verge&)>& profileOf) {
    for (const Side side : BothSides) {
        const Loop<Verge>& verge = circuit.Verges[side];
        AddRuns(
            mesh, circuit.Count(), [&](int i) { return isPresent(verge[i]); },
            [&](int i) {
                Section section;
                for (const Vec2& point : profileOf(verge[i]))
                    section.push_back(circuit.Road[i].Beyond(side, point.x) + Math::Up * point.y);
                if (side == Side::Left)
                    std::ranges::reverse(section);
                return section;
            });
    }
}

} // namespace

std::vector<NamedMesh> BuildCollision(const Circuit& circuit) {
    using Profile = std::vector<Vec2>;
    const auto always = [](const Verge&) { return true; };
    MeshData kerb, grass, gravel, wall;
    AddVergeBand(
        kerb, circuit, [](const Verge& v) { return v.Kerb > 0.0f; },
        [](const Verge& v) {
            const float share = v.Kerb / Verge::KerbWidth;
            return Profile{{0.0f, 0.0f}, {0.5f * v.Kerb, share * Verge::KerbHeight}, {v.Kerb, share * KerbLip}};
        });
    AddVergeBand(grass, circuit, always, [](const Verge& v) { return Profile{{0.0f, 0.0f}, {v.GravelStart, 0.0f}}; });
    AddVergeBand(gravel, circuit, &Verge::HasGravel,
                 [](const Verge& v) { return Profile{{v.GravelStart, 0.0f}, {v.GravelEnd, 0.0f}}; });
    AddVergeBand(grass, circuit, always,
                 [](const Verge& v) { return Profile{{v.GravelEnd, 0.0f}, {v.Barrier, 0.0f}}; });
    AddVergeBand(wall, circuit, always,
                 [](const Verge& v) { return Profile{{v.Barrier, -WallDepth}, {v.Barrier, WallHeight}}; });

    std::vector<NamedMesh> meshes{
        {"Road", BuildRoad(circuit)}, {"Kerb", kerb}, {"Grass", grass}, {"Gravel", gravel}, {"Wall", wall}};
    std::erase_if(meshes, [](const NamedMesh& mesh) { return mesh.Data.Indices.empty(); });
    return meshes;
}

} // namespace Orvo::Bake
