#include "bake/circuit/scenery/Visibility.h"

#include "platform/device/Parallel.h"

#include <map>
#include <set>

namespace Orvo::Bake {
namespace {

using Velmora::OcclusionData;

/// Across; the grid is one cell high, from below the lowest road to above the highest, and moving up or down
/// switches nothing, so the cells hold what is seen from any height at which cameras ride.
constexpr float CellWidth = 40.0f;
constexpr float RoadReach = 60.0f; ///< On the map, from the centreline: where cameras ride.
constexpr float BelowRoad = 4.0f;  ///< The heights about the road that cameras reach.
constexpr float AboveRoad = 16.0f;
/// Over the ground at each point of the lattice of eyes, and over the road at each station: the heights of the
/// cameras, which follow the bikes.
constexpr std::array EyeHeights{1.0f, 5.0f, 10.0f};
constexpr int StationsPerEye = 5; ///< 10 m apart.
constexpr float LandStep = 4.0f;  ///< Of the lattice of the land's heights.
constexpr float HorizonReach = 1200.0f;
constexpr int Azimuths = 256;
constexpr float PartSize = 16.0f; ///< On the map: the boxes that a mesh is cut into, each tested on its own.
/// Metres by which the land must stand above the line of sight to the top of a box: room for the land's lattice, for
/// the camera's frame of lag and for the sight lines between the sampled points.
constexpr float Clearance = 1.5f;
constexpr float NoLand = -Math::Infinity;

/// The ground's heights on a square lattice, and their lower bound over the neighbourhood of each point, which is
/// what may hide things: a sight line that passes a little to the side still meets land at least that high.
class Land {
public:
    Land(std::span<const Vec3> points, std::span<const Triangle> triangles, Rect area)
        : m_min(area.Min()),
          m_columns(Math::CeilToInt(area.Width / LandStep) + 1),
          m_rows(Math::CeilToInt(area.Height / LandStep) + 1),
          m_heights(Size(), NoLand) {
        for (const Triangle& corners : triangles)
            Rasterise(points[corners[0]], points[corners[1]], points[corners[2]]);
    }

    /// Raises the land to the highest of the mesh's faces above it, as though what is under its roofs were solid.
    void Build(const MeshData& mesh) {
        const auto& v = mesh.Vertices;
        for (size_t i = 0; i + 2 < mesh.Indices.size(); i += 3)
            Rasterise(v[mesh.Indices[i]].Position, v[mesh.Indices[i + 1]].Position, v[mesh.Indices[i + 2]].Position,
                      true);
    }

    /// Once all is built.
    void FindLowest() {
        m_lowest = m_heights;
        for (int row = 0; row < m_rows; ++row) {
            for (int column = 0; column < m_columns; ++column) {
                float lowest = Math::Infinity;
                for (int dz = -1; dz <= 1; ++dz)
                    for (int dx = -1; dx <= 1; ++dx)
                        lowest = std::min(lowest, Raw(column + dx, row + dz));
                m_lowest[Index(column, row)] = lowest;
            }
        }
    }

    /// None where the land does not reach, as on the road.
    std::optional<float> HeightAt(Vec2 point) const {
        const float lowest = Sample(m_heights, point);
        return lowest == NoLand ? std::nullopt : std::optional(lowest);
    }
    /// NoLand where there is none.
    float LowestNear(Vec2 point) const { return Sample(m_lowest, point); }

private:
    size_t Size() const { return static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows); }
    size_t Index(int column, int row) const {
        return static_cast<size_t>(row) * static_cast<size_t>(m_columns) + static_cast<size_t>(column);
    }
    float Raw(int column, int row) const {
        if (column < 0 || row < 0 || column >= m_columns || row >= m_rows)
            return NoLand;
        return m_heights[Index(column, row)];
    }
    Vec2 PointAt(int column, int row) const { return m_min + LandStep * Vec2(column, row); }

    /// The least of the four lattice points around, so never above the land between them.
    float Sample(const std::vector<float>& heights, Vec2 point) const {
        const Vec2 at = (point - m_min) / LandStep;
        if (!(at.x >= 0.0f && at.y >= 0.0f && at.x < static_cast<float>(m_columns - 1) &&
              at.y < static_cast<float>(m_rows - 1)))
            return NoLand;
        const int column = static_cast<int>(at.x), row = static_cast<int>(at.y);
        return std::min({heights[Index(column, row)], heights[Index(column + 1, row)], heights[Index(column, row + 1)],
                         heights[Index(column + 1, row + 1)]});
    }

    void Rasterise(Vec3 a, Vec3 b, Vec3 c, bool highest = false) {
        const Vec2 lo = glm::min(OnMap(a), glm::min(OnMap(b), OnMap(c)));
        const Vec2 hi = glm::max(OnMap(a), glm::max(OnMap(b), OnMap(c)));
        const int c0 = std::max(0, Math::FloorToInt((lo.x - m_min.x) / LandStep));
        const int c1 = std::min(m_columns - 1, Math::CeilToInt((hi.x - m_min.x) / LandStep));
        const int r0 = std::max(0, Math::FloorToInt((lo.y - m_min.y) / LandStep));
        const int r1 = std::min(m_rows - 1, Math::CeilToInt((hi.y - m_min.y) / LandStep));
        const Vec2 ab = OnMap(b) - OnMap(a), ac = OnMap(c) - OnMap(a);
        const float area = ab.x * ac.y - ab.y * ac.x;
        if (std::abs(area) < 1e-6f)
            return;
        for (int row = r0; row <= r1; ++row) {
            for (int column = c0; column <= c1; ++column) {
                const Vec2 p = PointAt(column, row) - OnMap(a);
                const float v = (p.x * ac.y - p.y * ac.x) / area, w = (ab.x * p.y - ab.y * p.x) / area;
                if (v >= -1e-4f && w >= -1e-4f && v + w <= 1.0001f) {
                    float& height = m_heights[Index(column, row)];
                    const float here = (1.0f - v - w) * a.y + v * b.y + w * c.y;
                    height = highest ? std::max(height, here) : here;
                }
            }
        }
    }

    Vec2 m_min;
    int m_columns, m_rows;
    std::vector<float> m_heights;
    std::vector<float> m_lowest;
};

/// A box of a mesh, as the tests see it: its extent on the map and its top.
struct Part {
    Vec2 Min, Max;
    float Top = 0.0f;
};

struct Drawn {
    std::vector<Part> Parts;
};

std::vector<Part> CutIntoParts(const MeshData& mesh) {
    std::map<std::pair<int, int>, Part> parts;
    const auto& v = mesh.Vertices;
    for (size_t i = 0; i + 2 < mesh.Indices.size(); i += 3) {
        const Vec3 a = v[mesh.Indices[i]].Position, b = v[mesh.Indices[i + 1]].Position,
                   c = v[mesh.Indices[i + 2]].Position;
        const Vec2 center = OnMap(a + b + c) / 3.0f;
        const auto key = std::pair(Math::FloorToInt(center.x / PartSize), Math::FloorToInt(center.y / PartSize));
        const auto [found, added] = parts.try_emplace(key, Part{OnMap(a), OnMap(a), a.y});
        Part& part = found->second;
        for (const Vec3& corner : {a, b, c}) {
            part.Min = glm::min(part.Min, OnMap(corner));
            part.Max = glm::max(part.Max, OnMap(corner));
            part.Top = std::max(part.Top, corner.y);
        }
    }
    std::vector<Part> list;
    for (const auto& [key, part] : parts)
        list.push_back(part);
    return list;
}

/// The distances at which the land is sampled along each azimuth: finer near the eye.
const std::vector<float>& SampleDistances() {
    static const std::vector<float> distances = [] {
        std::vector<float> list;
        for (float d = 6.0f; d < HorizonReach; d += std::max(LandStep, 0.02f * d))
            list.push_back(d);
        return list;
    }();
    return distances;
}

/// The land's horizon from one point: for each azimuth and distance, the steepest rise to the land up to there.
class Horizon {
public:
    Horizon(const Land& land, Vec3 eye) : m_eye(eye) {
        const std::vector<float>& distances = SampleDistances();
        m_slopes.resize(static_cast<size_t>(Azimuths) * distances.size());
        for (int azimuth = 0; azimuth < Azimuths; ++azimuth) {
            const float angle = Math::TwoPi * static_cast<float>(azimuth) / Azimuths;
            const Vec2 direction(std::cos(angle), std::sin(angle));
            float steepest = -Math::Infinity;
            float* row = &m_slopes[static_cast<size_t>(azimuth) * distances.size()];
            for (size_t k = 0; k < distances.size(); ++k) {
                const float height = land.LowestNear(OnMap(eye) + distances[k] * direction);
                if (height != NoLand)
                    steepest = std::max(steepest, (height - eye.y) / distances[k]);
                row[k] = steepest;
            }
        }
    }

    bool Hides(const Part& part) const {
        const Vec2 eye = OnMap(m_eye);
        const Vec2 nearest = glm::clamp(eye, part.Min, part.Max);
        const float near = Math::Distance(eye, nearest);
        const std::vector<float>& distances = SampleDistances();
        // Only land before the box can hide it.
        const auto before = std::ranges::lower_bound(distances, near - LandStep);
        if (before == distances.begin())
            return false;
        const size_t k = static_cast<size_t>(before - distances.begin()) - 1;
        const float far = Math::Distance(eye, glm::max(glm::abs(part.Min - eye), glm::abs(part.Max - eye)) + eye);
        const float rise = part.Top - m_eye.y;
        const float needed = rise / (rise > 0.0f ? near : far) + Clearance / near;

        // The azimuths that the box covers, one more on each side.
        const Vec2 center = 0.5f * (part.Min + part.Max) - eye;
        const float middle = std::atan2(center.y, center.x);
        float from = 0.0f, to = 0.0f;
        for (const Vec2& corner : {part.Min, part.Max, Vec2(part.Min.x, part.Max.y), Vec2(part.Max.x, part.Min.y)}) {
            const Vec2 offset = corner - eye;
            const float delta =
                Math::Repeat(std::atan2(offset.y, offset.x) - middle + Math::Pi, Math::TwoPi) - Math::Pi;
            from = std::min(from, delta);
            to = std::max(to, delta);
        }
        const float binsPerRadian = Azimuths / Math::TwoPi;
        const int first = Math::FloorToInt((middle + from) * binsPerRadian) - 1;
        const int last = Math::CeilToInt((middle + to) * binsPerRadian) + 1;
        for (int bin = first; bin <= last; ++bin) {
            const size_t azimuth = static_cast<size_t>((bin % Azimuths + Azimuths) % Azimuths);
            if (!(m_slopes[azimuth * distances.size() + k] > needed))
                return false;
        }
        return true;
    }

private:
    Vec3 m_eye;
    std::vector<float> m_slopes;
};

/// One bit for each renderer.
class Visible {
public:
    explicit Visible(size_t count, bool all = false)
        : m_count(count), m_words((count + 63) / 64, all ? ~uint64_t(0) : 0) {}

    void Set(size_t i) { m_words[i / 64] |= uint64_t(1) << (i % 64); }
    bool Has(size_t i) const { return (m_words[i / 64] >> (i % 64)) & 1u; }
    Visible& operator|=(const Visible& other) {
        for (size_t w = 0; w < m_words.size(); ++w)
            m_words[w] |= other.m_words[w];
        return *this;
    }
    /// Those of this that the other lacks.
    std::vector<uint32_t> Without(const Visible& other) const {
        std::vector<uint32_t> ids;
        for (size_t i = 0; i < m_count; ++i) {
            if (Has(i) && !other.Has(i))
                ids.push_back(static_cast<uint32_t>(i));
        }
        return ids;
    }

private:
    size_t m_count;
    std::vector<uint64_t> m_words;
};

/// Whether cameras ride in a column of cells, and the road's stations in it.
struct Column {
    bool NearRoad = false;
    std::vector<Vec3> Stations;
};

/// Numbers distinct values in the order in which they are first met.
template<class T>
class Numbering {
public:
    int32_t Add(const T& value) {
        const auto [found, added] = m_numbers.try_emplace(value, static_cast<int32_t>(m_values.size()));
        if (added)
            m_values.push_back(value);
        return found->second;
    }
    const std::vector<T>& Values() const { return m_values; }

private:
    std::map<T, int32_t> m_numbers;
    std::vector<T> m_values;
};

class Baker {
public:
    explicit Baker(const VisibilityInput& input) : m_input(input) {
        Bounds road(input.Road.Road[0].Position, Math::Zero);
        for (const Station& station : input.Road.Road)
            road.Encapsulate(station.Position);
        const Vec3 margin(RoadReach, 0.0f, RoadReach);
        const Vec3 min = road.Min() - margin - Vec3(0.0f, BelowRoad, 0.0f);
        const Vec3 max = road.Max() + margin + Vec3(0.0f, AboveRoad, 0.0f);
        m_cellSize = Vec3(CellWidth, max.y - min.y, CellWidth);
        for (int axis = 0; axis < 3; ++axis)
            m_dimensions[static_cast<size_t>(axis)] = Math::CeilToInt((max[axis] - min[axis]) / m_cellSize[axis]);
        m_origin = min;
        const Vec2 reach(HorizonReach);
        m_land.emplace(input.LandPoints, input.LandTriangles, Rect::FromMinMax(OnMap(min) - reach, OnMap(max) + reach));
        for (size_t i = 0; i < input.Meshes.size(); ++i) {
            const MeshData& mesh = input.Meshes[i].Data;
            m_drawn.push_back({CutIntoParts(mesh)});
            if (i < input.Solid.size() && input.Solid[i])
                m_land->Build(mesh);
        }
        m_land->FindLowest();
        FindColumns();
    }

    /// On all cores: the eyes of the lattice that the ridden cells share first, then the cells.
    Asset<OcclusionData> Bake() {
        std::set<std::pair<int, int>> needed;
        for (int x = 0; x < m_dimensions[0]; ++x)
            for (int z = 0; z < m_dimensions[2]; ++z)
                if (IsRidden({x, 0, z}))
                    for (int dx = 0; dx <= 2; ++dx)
                        for (int dz = 0; dz <= 2; ++dz)
                            needed.emplace(2 * x + dx, 2 * z + dz);
        const std::vector<std::pair<int, int>> lattice(needed.begin(), needed.end());
        std::vector<Visible> fromLattice(lattice.size(), Visible(m_drawn.size()));
        ParallelFor(lattice.size(), [&](size_t i) { fromLattice[i] = SeenFromLattice(lattice[i]); });
        for (size_t i = 0; i < lattice.size(); ++i)
            m_lattice.emplace(lattice[i], std::move(fromLattice[i]));

        const auto [columns, layers, rows] = m_dimensions;
        std::vector<Visible> visible(static_cast<size_t>(columns * layers * rows), Visible(m_drawn.size()));
        ParallelFor(visible.size(), [&](size_t i) {
            const int position = static_cast<int>(i);
            visible[i] = SeenFrom({position / (layers * rows), position / rows % layers, position % rows});
        });
        return Encode(visible);
    }

private:
    using Cell = std::array<int, 3>;

    size_t PositionOf(const Cell& cell) const {
        return (static_cast<size_t>(cell[0]) * static_cast<size_t>(m_dimensions[1]) + static_cast<size_t>(cell[1])) *
                   static_cast<size_t>(m_dimensions[2]) +
               static_cast<size_t>(cell[2]);
    }

    void FindColumns() {
        m_columns.resize(static_cast<size_t>(m_dimensions[0] * m_dimensions[2]));
        for (int x = 0; x < m_dimensions[0]; ++x)
            for (int z = 0; z < m_dimensions[2]; ++z) {
                const Vec2 min = OnMap(m_origin) + Vec2(x, z) * OnMap(m_cellSize);
                Column& column = m_columns[static_cast<size_t>(x * m_dimensions[2] + z)];
                for (const Station& station : m_input.Road.Road) {
                    const Vec2 at = OnMap(station.Position);
                    if (Math::Distance(at, glm::clamp(at, min, min + OnMap(m_cellSize))) > RoadReach)
                        continue;
                    column.NearRoad = true;
                    if (glm::all(glm::greaterThanEqual(at, min)) &&
                        glm::all(glm::lessThan(at, min + OnMap(m_cellSize))))
                        column.Stations.push_back(station.Position);
                }
            }
    }

    bool IsRidden(const Cell& cell) const {
        return m_columns[static_cast<size_t>(cell[0] * m_dimensions[2] + cell[2])].NearRoad;
    }

    /// Adds what can be seen from the point at each of the cameras' heights over the ground there.
    void AddSeenAbove(Vec3 ground, Visible& seen) const {
        for (const float height : EyeHeights) {
            const Horizon horizon(*m_land, ground + Vec3(0.0f, height, 0.0f));
            for (size_t i = 0; i < m_drawn.size(); ++i) {
                if (!seen.Has(i) &&
                    std::ranges::any_of(m_drawn[i].Parts, [&](const Part& part) { return !horizon.Hides(part); }))
                    seen.Set(i);
            }
        }
    }

    /// Eyes stand on a lattice of half a cell, shared by neighbouring cells.
    Visible SeenFromLattice(std::pair<int, int> point) const {
        Vec3 at =
            m_origin +
            Vec3(0.5f * static_cast<float>(point.first), 0.0f, 0.5f * static_cast<float>(point.second)) * m_cellSize;
        at.y = m_land->HeightAt(OnMap(at)).value_or(RoadHeightNear(at));
        Visible seen(m_drawn.size());
        AddSeenAbove(at, seen);
        return seen;
    }

    float RoadHeightNear(Vec3 point) const {
        float nearest = Math::Infinity, height = point.y;
        for (const Station& station : m_input.Road.Road) {
            const float distance = Math::DistanceSquared(OnMap(point), OnMap(station.Position));
            if (distance < nearest) {
                nearest = distance;
                height = station.Position.y;
            }
        }
        return height;
    }

    Visible SeenFrom(const Cell& cell) const {
        if (!IsRidden(cell))
            return Visible(m_drawn.size(), true);
        Visible seen(m_drawn.size());
        for (int dx = 0; dx <= 2; ++dx)
            for (int dz = 0; dz <= 2; ++dz)
                seen |= m_lattice.at({2 * cell[0] + dx, 2 * cell[2] + dz});
        const std::vector<Vec3>& stations =
            m_columns[static_cast<size_t>(cell[0] * m_dimensions[2] + cell[2])].Stations;
        for (size_t i = 0; i < stations.size(); i += StationsPerEye)
            AddSeenAbove(stations[i], seen);
        return seen;
    }

    Asset<OcclusionData> Encode(const std::vector<Visible>& visible) const {
        const Visible outside(m_drawn.size(), true); // the renderers as the scene saves them
        Numbering<std::vector<uint32_t>> lists;
        Numbering<std::pair<int32_t, int32_t>> sets;
        Numbering<std::array<int32_t, 3>> cells;
        const auto listOf = [&](std::vector<uint32_t> ids) { return ids.empty() ? -1 : lists.Add(ids); };
        const Asset<OcclusionData> data = MakeAsset<OcclusionData>();
        for (int x = 0; x < m_dimensions[0]; ++x)
            for (int y = 0; y < m_dimensions[1]; ++y)
                for (int z = 0; z < m_dimensions[2]; ++z) {
                    const Cell cell{x, y, z};
                    const Visible& here = visible[PositionOf(cell)];
                    std::array<int32_t, 3> faces{};
                    for (size_t axis = 0; axis < 3; ++axis) {
                        if (axis == 1) { // locked: crossing it switches nothing
                            faces[axis] = sets.Add({-1, -1});
                            continue;
                        }
                        Cell below = cell;
                        --below[axis];
                        const Visible& before = below[axis] < 0 ? outside : visible[PositionOf(below)];
                        faces[axis] = sets.Add({listOf(here.Without(before)), listOf(before.Without(here))});
                    }
                    data->SerializedCells.push_back(cells.Add(faces));
                }
        for (const std::vector<uint32_t>& ids : lists.Values())
            data->SerializedMeshRenderersIds.push_back({ids});
        for (const auto& [on, off] : sets.Values())
            data->SerializedRendererSetsIds.push_back({on, off});
        for (const auto& faces : cells.Values())
            data->SerializedCellsRenderersSets.push_back({faces[0], faces[1], faces[2]});
        data->CellsGridDimensions = m_dimensions;
        data->CellsGridOrigin = m_origin;
        data->CellSize = m_cellSize;
        data->LockedAxises = OcclusionData::EAxis::Y;
        return data;
    }

    const VisibilityInput& m_input;
    std::array<int, 3> m_dimensions{};
    Vec3 m_origin;
    Vec3 m_cellSize;
    std::optional<Land> m_land;
    std::vector<Drawn> m_drawn;
    std::vector<Column> m_columns;
    std::map<std::pair<int, int>, Visible> m_lattice;
};

} // namespace

Asset<OcclusionData> BakeVisibility(const VisibilityInput& input) {
    return Baker(input).Bake();
}

} // namespace Orvo::Bake
