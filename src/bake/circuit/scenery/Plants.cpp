/*
 * Scatters plants over the triangles of the terrain and builds their meshes. Running totals of
 * odds choose a triangle and a kind of plant, and a random point in the triangle becomes the
 * place. The plant is then modelled at unit height from a turned profile and scaled into the
 * scenery's meshes. One random generator is handed through the whole chain, so an extra draw
 * anywhere changes whatever comes after it.
 */
#include "bake/circuit/scenery/Plants.h"

#include <numeric>

namespace Orvo::Bake {
namespace {

constexpr float NearestToBarrier = 5.0f;
constexpr float FineUpTo = 55.0f;
constexpr float FurthestFromBarrier = 420.0f;
constexpr float HalfDensityAt = 42.0f;
constexpr float DensityInTheOpen = 0.05f;
constexpr float GrowthWithDistance = 1.0f / 500.0f; ///< Far woods are made of fewer, larger trees.
constexpr Color Bark = Color::FromHex(0x5B4634);

/// All in shares of the plant's height. Profiles are (radius, height) from the bottom up.
struct Form {
    // MakeFinePlant reads the second entry as the crown's radius, so this needs at least two.
    std::vector<Vec2> Fine;
    std::vector<Vec2> Rough;
    float Trunk = 0.0f;     ///< How high it reaches.
    int SideCrowns = 0;     ///< Smaller copies of the crown, set around it.
    float Roughness = 0.0f; ///< How far its vertices stray.
    bool IsFaceted = false;
};

const Form& FormOf(PlantShape shape) {
    // Built on the first call and kept, so the reference returned stays valid. A shape without an
    // entry makes at() throw.
    static const std::map<PlantShape, Form> forms{
        {PlantShape::Broadleaf,
         {{{0.0f, 0.26f}, {0.28f, 0.4f}, {0.33f, 0.66f}, {0.2f, 0.91f}, {0.0f, 1.0f}},
          {{0.26f, 0.08f}, {0.43f, 0.52f}, {0.24f, 0.9f}, {0.0f, 1.0f}},
          0.45f,
          2,
          0.055f}},
        {PlantShape::Conifer,
         {{{0.25f, 0.1f}, {0.1f, 0.4f}, {0.19f, 0.36f}, {0.06f, 0.66f}, {0.125f, 0.62f}, {0.0f, 1.0f}},
          {{0.25f, 0.03f}, {0.0f, 1.0f}},
          0.3f,
          0,
          0.018f}},
        {PlantShape::Cypress,
         {{{0.04f, 0.02f}, {0.105f, 0.22f}, {0.085f, 0.6f}, {0.0f, 1.0f}},
          {{0.07f, 0.0f}, {0.11f, 0.35f}, {0.0f, 1.0f}},
          0.0f,
          0,
          0.014f}},
        {PlantShape::Parasol,
         {{{0.0f, 0.64f}, {0.43f, 0.73f}, {0.31f, 0.92f}, {0.0f, 1.0f}},
          {{0.02f, 0.0f}, {0.03f, 0.58f}, {0.52f, 0.72f}, {0.0f, 1.0f}},
          0.72f,
          1,
          0.04f}},
        {PlantShape::Bush,
         {{{0.6f, -0.1f}, {0.85f, 0.4f}, {0.5f, 0.88f}, {0.0f, 1.0f}},
          {{0.9f, -0.1f}, {0.7f, 0.7f}, {0.0f, 1.0f}},
          0.0f,
          1,
          0.14f}},
        {PlantShape::Boulder,
         {{{0.95f, -0.4f}, {0.75f, 0.6f}, {0.0f, 1.0f}}, {{1.1f, -0.4f}, {0.0f, 1.0f}}, 0.0f, 0, 0.28f, true}},
    };
    return forms.at(shape);
}

constexpr int FineSides = 7;
constexpr int SideCrownSides = 5;
constexpr int RoughSides = 5;

/// Dark below and where the profile draws in, bright on top: the shade that a crown casts on itself.
MeshData MakeCrown(const std::vector<Vec2>& profile, int sides, float roughness, Color color, RandomGenerator& random) {
    MeshData crown;
    MeshBuilder(crown).Lathe(profile, sides);
    // The turned mesh is read as rows of sides + 1 vertices, the last of which lies on the first
    // to close the ring. With 7 sides, vertex 15 is row 1, column 7.
    const auto columns = static_cast<size_t>(sides + 1);
    for (size_t i = 0; i < crown.Vertices.size(); ++i) {
        Vertex& vertex = crown.Vertices[i];
        const size_t row = i / columns, column = i % columns;
        // Vertices that share a place must stay together when they are roughened, or the crown
        // would tear open. This covers the last column, and the points of a row with no radius.
        const bool isSeam = column + 1 == columns || (column > 0 && profile[row].x == 0.0f);
        if (isSeam) {
            // The first vertex of the row has a lower index, so it already has its final position,
            // colour and normal.
            vertex = crown.Vertices[row * columns];
            continue;
        }
        // A profile that turns back down marks the fold between two layers of branches. In the
        // fine conifer, height 0.4 is followed by 0.36, so the row at 0.4 is darkened.
        const bool isTucked = row + 1 < profile.size() && profile[row + 1].y < profile[row].y;
        const float height = Math::InverseLerp(profile.front().y, profile.back().y, vertex.Position.y);
        const float light = (isTucked ? 0.55f : Math::Lerp(0.66f, 1.12f, height)) * random.Range(0.88f, 1.12f);
        vertex.Color = Shaded(color, light).Packed();
        vertex.Position += roughness * random.OnUnitSphere();
        // The normal is made up from the outward direction and the height rather than from the
        // roughened faces, so the crown is lit as one soft mass. On the axis there is no outward
        // direction to use, hence straight up.
        vertex.Normal = profile[row].x == 0.0f
                            ? Math::Up
                            : Math::Normalized(Math::Normalized(Vec3(vertex.Position.x, 0.0f, vertex.Position.z)) +
                                               Math::Up * (height + 0.1f));
    }
    return crown;
}

// Gives each corner of each triangle a vertex of its own, so that the computed normals are not
// averaged across edges. The colours are carried over.
MeshData Faceted(const MeshData& smooth) {
    MeshData faceted;
    for (const uint32_t index : smooth.Indices) {
        faceted.Indices.push_back(static_cast<uint32_t>(faceted.Vertices.size()));
        faceted.Vertices.push_back(smooth.Vertices[index]);
    }
    faceted.ComputeNormals();
    return faceted;
}

MeshData MakeFinePlant(const Form& form, Color color, RandomGenerator& random) {
    MeshData plant = MakeCrown(form.Fine, FineSides, form.Roughness, color, random);
    for (int i = 0; i < form.SideCrowns; ++i) {
        // The first crown is turned by 0 to 50 degrees and the second by 170 to 220, which keeps
        // them on roughly opposite sides.
        const Quat turn = Math::Euler(0.0f, 170.0f * static_cast<float>(i) + random.Range(0.0f, 50.0f), 0.0f);
        const float scale = random.Range(0.58f, 0.76f);
        // Three quarters of the profile's second radius, 0.21 for a broadleaf, so that the smaller
        // crown overlaps the main one.
        const Vec3 offset = turn * Vec3(0.75f * form.Fine[1].x, 0.5f * (1.0f - scale) * form.Trunk, 0.0f);
        plant.Append(
            MakeCrown(form.Fine, SideCrownSides, form.Roughness, Shaded(color, random.Range(0.86f, 1.0f)), random),
            Math::Compose(offset, turn, Vec3(1.15f * scale, scale, 1.15f * scale)));
    }
    // Comes after the side crowns, so that they would be faceted too, and before the trunk, which
    // would not.
    if (form.IsFaceted)
        return Faceted(plant);
    if (form.Trunk > 0.0f) {
        MeshBuilder trunk(plant);
        trunk.Paint = Bark;
        // Starts below the ground, so that no gap shows on a slope.
        trunk.Lathe(std::array{Vec2(0.03f, -0.08f), Vec2(0.018f, form.Trunk)}, 4);
    }
    return plant;
}

void AddPlant(Scenery& scenery, const Plant& plant, Vec3 position, float remoteness, RandomGenerator& random) {
    const Form& form = FormOf(plant.Shape);
    const Color color = Math::Lerp(plant.Colors[0], plant.Colors[1], random.Value());
    // At 250 m from the barrier a plant is half as tall again.
    const float height = random.Range(plant.Height.x, plant.Height.y) * (1.0f + GrowthWithDistance * remoteness);
    const float width = height * random.Range(0.88f, 1.15f);
    const Mat4 placement =
        Math::Compose(position, Math::Euler(0.0f, random.Range(0.0f, 360.0f), 0.0f), {width, height, width});

    const bool isNear = remoteness < FineUpTo;
    // A near plant is built twice, rough and fine, with the same colour and placement so that the
    // two versions match. A far one has just the rough shape, in the woods.
    scenery.MeshAt(isNear ? Tier::RoughPlants : Tier::Woods, Finish::Foliage, position)
        .Append(MakeCrown(form.Rough, RoughSides, 0.6f * form.Roughness, color, random), placement);
    if (isNear)
        scenery.MeshAt(Tier::FinePlants, Finish::Foliage, position)
            .Append(MakeFinePlant(form, color, random), placement);
}

/// An index, with the odds of weights that have been summed up.
size_t Draw(const std::vector<float>& runningTotals, RandomGenerator& random) {
    // With totals of 2, 2 and 5, a draw of 0.5 looks for 2.5 and finds index 2. An entry without
    // weight repeats the total before it, and the search stops at the earlier one. The list must
    // not be empty.
    const auto found = std::ranges::lower_bound(runningTotals, random.Value() * runningTotals.back());
    return static_cast<size_t>(found - runningTotals.begin());
}

std::vector<float> OddsOfTriangles(const Terrain& terrain, const Landscape& landscape) {
    std::vector<float> totals;
    for (float total = 0.0f; const Triangle& corners : terrain.Triangles) {
        const Vec3 a = terrain.Points[corners[0]], b = terrain.Points[corners[1]], c = terrain.Points[corners[2]];
        const Vec3 center = (a + b + c) / 3.0f, area = Math::Cross(b - a, c - a);
        const float remoteness = terrain.Remoteness(center);
        // The upright part of the cross product is twice the area seen from above, so a slope
        // gains no plants for its extra surface. Full wood weighs 1.05 against 0.05 in the open,
        // and the weight halves at 42 m and falls to a tenth at 126 m.
        if (remoteness < FurthestFromBarrier && !terrain.IsBare(center, Math::Normalized(area)))
            total += area.y * (DensityInTheOpen + landscape.WoodAt(center)) /
                     (1.0f + Math::Square(remoteness / HalfDensityAt));
        // Rejected triangles are listed as well, since the index drawn must also fit
        // terrain.Triangles.
        totals.push_back(total);
    }
    return totals;
}

} // namespace

void AddPlants(Scenery& scenery, const Terrain& terrain, const Landscape& landscape, int count) {
    // Draw reads the last total, so there must be at least one plant.
    if (landscape.Plants.empty())
        return;
    const std::vector<float> triangleOdds = OddsOfTriangles(terrain, landscape);
    std::vector<float> plantOdds;
    for (float total = 0.0f; const Plant& plant : landscape.Plants)
        plantOdds.push_back(total += plant.Share);

    RandomGenerator random;
    for (int i = 0; i < count; ++i) {
        const Triangle& corners = terrain.Triangles[Draw(triangleOdds, random)];
        const Vec3 onBase = Math::Lerp(terrain.Points[corners[1]], terrain.Points[corners[2]], random.Value());
        // The square root spreads the points evenly: the part of a triangle within half the way
        // from its first corner is a quarter of its area, and a draw of 0.25 lands at one half.
        const Vec3 position = Math::Lerp(terrain.Points[corners[0]], onBase, std::sqrt(random.Value()));
        const float remoteness = terrain.Remoteness(position);
        // A place too close to a barrier or a site is dropped and not drawn again, so count is an
        // upper limit. The triangle was judged by its centre, which does not rule out such points.
        if (remoteness > NearestToBarrier && terrain.DistanceFromSites(position) > NearestToBarrier)
            AddPlant(scenery, landscape.Plants[Draw(plantOdds, random)], position, remoteness, random);
    }
}

} // namespace Orvo::Bake
