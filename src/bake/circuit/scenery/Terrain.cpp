/*
 * Builds the land as one triangulated sheet around the barriers, then colours it and hands it to
 * the scenery. The constructor works in a fixed order: the barrier rings come first, because the
 * scattering of points, their heights and the removal of the roadway's triangles all measure
 * against them. AddTo then draws near land with smooth normals and far land as flat facets.
 * Distances are taken on the map, ignoring height.
 */
#include "bake/circuit/scenery/Terrain.h"

namespace Orvo::Bake {
namespace {

constexpr float Reach = 1250.0f;      ///< From the barriers to the end of the world.
// Nine halvings end exactly at FinestCell: 10240 / 512 = 20. The square must hold the circuit and
// Reach on every side, so barriers may lie up to 5120 - 1250 = 3870 from its centre along either
// axis.
constexpr float WorldSize = 10240.0f; ///< Halved again and again to scatter the points.
constexpr float FinestCell = 20.0f;
constexpr float CoarsestCell = 90.0f;
constexpr float CellGrowth = 0.42f;   ///< With the distance from the barriers.
constexpr float BarrierMargin = 9.0f; ///< No point lies nearer, so that the barrier's own edges are kept.

constexpr Vec2 BankRise{6.0f, 45.0f}; ///< Each kind of relief grows over a range of distances.
constexpr Vec2 HillRise{15.0f, 260.0f};
constexpr Vec2 MountainRise{260.0f, 1050.0f};
constexpr Vec2 SiteFade{8.0f, 60.0f};
constexpr float BankShareOfHill = 0.2f;

constexpr float FacetsFrom = 235.0f; ///< Further out the land is drawn in flat, untextured faces.
constexpr float LandTile = 45.0f;
constexpr float LandBrightness = 0.88f; ///< The mean of the texture that the facets lack.
constexpr Color Snow = Color::FromHex(0xF6F9FF);

float Rise(Vec2 range, float distance) {
    return Math::SmoothStep(0.0f, 1.0f, Math::InverseLerp(range.x, range.y, distance));
}

// Counts the edges that a ray towards larger x crosses; an odd count means inside. Comparing with
// > at both ends counts a shared corner once and skips edges of constant z, which would divide by
// zero. The ring must not be empty.
bool Encloses(const std::vector<Vec3>& ring, Vec3 point) {
    bool inside = false;
    for (Vec3 from = ring.back(); const Vec3& to : ring) {
        if ((from.z > point.z) != (to.z > point.z))
            inside ^= point.x < Math::Lerp(from.x, to.x, Math::InverseLerp(from.z, to.z, point.z));
        from = to;
    }
    return inside;
}

/// Sharp crests, from 0 to 1.
float Ridges(Vec3 position, float size) {
    return 1.0f - std::abs(2.0f * MapNoise(position, size) - 1.0f);
}

} // namespace

// Keeps a reference to the landscape, which must outlive this object.
Terrain::Terrain(const Circuit& circuit, const Landscape& landscape, const std::vector<int>& rows,
                 std::vector<Site> sites)
    : m_landscape(landscape), m_sites(std::move(sites)), m_extent(circuit.Road[0].Position, Math::Zero) {
    for (const Side side : BothSides) {
        // Row 0 is left out because the last row is the same place a lap later; both would put two
        // points on one spot.
        for (size_t row = 1; row < rows.size(); ++row) {
            m_barriers[side].push_back(Points.emplace_back(circuit.BarrierFoot(rows[row], side)));
            m_extent.Encapsulate(Points.back());
        }
    }
    const size_t barrierPoints = Points.size();
    RandomGenerator random;
    Scatter(OnMap(m_extent.Center), WorldSize, random);

    std::vector<Vec2> map(Points.size());
    std::ranges::transform(Points, map.begin(), OnMap);
    Triangles = Triangulate(map);
    // A triangle is roadway if all its corners are barrier points and its centre is inside one
    // ring but not the other. The first test relies on the barrier points having the lowest
    // indices. Either ring may be the outer one.
    std::erase_if(Triangles, [&](const Triangle& corners) {
        const Vec3 center = (Points[corners[0]] + Points[corners[1]] + Points[corners[2]]) / 3.0f;
        return std::ranges::max(corners) < barrierPoints &&
               Encloses(m_barriers.Left, center) != Encloses(m_barriers.Right, center);
    });
}

// Quarters a square cell until it is small enough for its distance, then drops at most one point
// in it. With remoteness 100, a cell of 80 is split, as 0.42 * 180 = 75.6, but one of 40 stays, as
// 0.42 * 140 = 58.8.
void Terrain::Scatter(Vec2 center, float size, RandomGenerator& random) {
    const float remoteness = Remoteness({center.x, 0.0f, center.y});
    // The corners are only 0.71 * size from the centre, so the whole cell is beyond Reach.
    if (remoteness - size > Reach)
        return;
    if (size > Math::Clamp(CellGrowth * (remoteness + size), FinestCell, CoarsestCell) ||
        size > 2.0f * remoteness + FinestCell) {
        for (const Vec2& quarter : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)})
            Scatter(center + 0.25f * size * quarter, 0.5f * size, random);
        return;
    }
    // A radius of 0.42 rather than 0.5 keeps the point off the cell's border, so points of
    // neighbouring cells of 20 are at least 3.2 apart.
    const Vec2 place = center + 0.42f * size * random.InsideUnitCircle();
    const Vec3 point(place.x, 0.0f, place.y);
    if (Remoteness(point) > BarrierMargin && Encloses(m_barriers.Left, point) == Encloses(m_barriers.Right, point))
        Points.emplace_back(point.x, HeightAt(point), point.z);
}

// Measures to the segments between the feet, not just to the feet, which may be far apart on a
// straight. Starting from the last foot closes the ring. The result is positive on the roadway
// too.
float Terrain::Remoteness(Vec3 position) const {
    float nearest = Math::MaxFloat;
    for (const Side side : BothSides) {
        for (Vec2 from = OnMap(m_barriers[side].back()); const Vec3& foot : m_barriers[side]) {
            const Vec2 along = OnMap(foot) - from, offset = OnMap(position) - from;
            const float t = Math::InverseLerp(0.0f, Math::LengthSquared(along), Math::Dot(offset, along));
            nearest = std::min(nearest, Math::DistanceSquared(offset, t * along));
            from = OnMap(foot);
        }
    }
    return std::sqrt(nearest);
}

float Terrain::DistanceFromSites(Vec3 position) const {
    float nearest = Math::MaxFloat;
    for (const Site& site : m_sites)
        nearest = std::min(nearest, Math::Distance(OnMap(position), OnMap(site.Center)) - site.Radius);
    return nearest;
}

// Must not be called on a barrier foot, where the weight would divide by zero; Scatter checks
// BarrierMargin first.
float Terrain::HeightAt(Vec3 position) const {
    // The road's own heights, the nearest counting by far the most.
    double sum = 0.0, total = 0.0;
    for (const Side side : BothSides) {
        for (const Vec3& foot : m_barriers[side]) {
            const double distanceSquared = Math::DistanceSquared(OnMap(position), OnMap(foot));
            // The fourth power of the distance: a foot at 10 m weighs 16 times as much as one at
            // 20 m. Doubles keep the tiny weights of far feet in the sum.
            const double weight = 1.0 / (distanceSquared * distanceSquared);
            sum += weight * foot.y;
            total += weight;
        }
    }

    const float remoteness = Remoteness(position);
    const float banks = BankShareOfHill * Rise(BankRise, remoteness) * MapNoise(position, 110.0f);
    const float hills = Rise(HillRise, remoteness) * (1.5f * MapNoise(position, 330.0f) - 0.35f);
    const float peaks = (0.25f + 0.75f * MapNoise(position, 1100.0f)) * (0.45f + 0.55f * Ridges(position, 620.0f));
    // No mountains in the infield. One ring is enough to ask, since Scatter leaves no points
    // between the two.
    const float mountains = Encloses(m_barriers.Left, position) ? 0.0f : Rise(MountainRise, remoteness) * peaks;
    const float relief = m_landscape.HillHeight * (banks + hills) + m_landscape.MountainHeight * mountains;
    // Within 8 m of a site only the road's heights remain; at 34 m, halfway through SiteFade, half
    // of the relief is back.
    return static_cast<float>(sum / total) + relief * Rise(SiteFade, DistanceFromSites(position));
}

// Compares the slope, the normal's horizontal part over its upward part, without dividing, so a
// vertical face is no special case.
bool Terrain::IsBare(Vec3 position, Vec3 normal) const {
    return Math::Length(OnMap(normal)) > m_landscape.RockSlope * normal.y ||
           position.y - m_extent.Center.y > m_landscape.TreeLine * (0.7f + 0.6f * MapNoise(position, 240.0f));
}

Color Terrain::NearColor(Vec3 position) const {
    // The wood's tint fades to nothing at the barrier, leaving pure grass along the shared edge.
    const float shade = 0.7f * m_landscape.WoodAt(position) * Rise({0.0f, BarrierMargin}, Remoteness(position));
    return Math::Lerp(m_landscape.GrassAt(position), m_landscape.Wood, shade);
}

Color Terrain::FacetColor(Vec3 center, Vec3 normal) const {
    const float patch = MapNoise(center, 260.0f);
    if (center.y - m_extent.Center.y > m_landscape.SnowLine * (0.75f + 0.5f * patch))
        return Snow;
    const auto fields = static_cast<float>(m_landscape.Fields.size());
    // Runs through the list twice as the noise goes from 0 to 1: with 4 fields, 0.7 gives 5.6,
    // which wraps to 1.6 and picks index 1. The list must not be empty.
    const Color open = m_landscape.Fields.at(static_cast<size_t>(std::fmod(2.0f * patch * fields, fields)));
    const Color cover =
        IsBare(center, normal) ? m_landscape.Rock : Math::Lerp(open, m_landscape.Wood, m_landscape.WoodAt(center));
    return Shaded(cover, LandBrightness * Math::Lerp(0.92f, 1.08f, MapNoise(center, 23.0f)));
}

void Terrain::AddTo(Scenery& scenery) const {
    MeshData whole;
    for (const Vec3& point : Points)
        whole.Vertices.push_back({point, Math::Up, OnMap(point) / LandTile, NearColor(point).Packed()});
    for (const Triangle& corners : Triangles)
        whole.Indices.insert(whole.Indices.end(), corners.begin(), corners.end());
    // Normals are worked out while all triangles are together, so that shading runs on across the
    // borders of squares.
    whole.ComputeNormals();

    std::map<MeshData*, std::vector<uint32_t>> nearIndices;
    for (const Triangle& corners : Triangles) {
        const Vec3 a = Points[corners[0]], b = Points[corners[1]], c = Points[corners[2]];
        const Vec3 center = (a + b + c) / 3.0f;
        if (Remoteness(center) < FacetsFrom) {
            std::vector<uint32_t>& indices = nearIndices[&scenery.MeshAt(Tier::Terrain, Finish::Land, center)];
            indices.insert(indices.end(), corners.begin(), corners.end());
        } else {
            MeshBuilder facet(scenery.MeshAt(Tier::Terrain, Finish::Paint, center));
            facet.Paint = FacetColor(center, Math::Normalized(Math::Cross(b - a, c - a)));
            facet.Triangle(a, b, c);
        }
    }
    for (auto& [mesh, indices] : nearIndices) {
        // Each mesh gets the shared vertices with its own triangles. It is appended to once, so
        // the order of the addresses in the map does not matter.
        whole.Indices = std::move(indices);
        mesh->Append(whole);
    }
}

} // namespace Orvo::Bake
