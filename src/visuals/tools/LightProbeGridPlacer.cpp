/*
 * Lays a grid of points over the renderers' bounds, sets each column on the ground below it, and
 * builds the cells between neighbouring points. PlaceProbes does this in one pass: it sizes the
 * grid, casts one ray down for each column, marks or prunes the points, and then derives the cells
 * from the finished points. The valid points go to the probe group in its own space, while Points,
 * Cells and PrunedPoints keep world positions. The saved record is written last, from the finished
 * grids.
 */
#include "visuals/tools/LightProbeGridPlacer.h"

#include "platform/physics/Physics.h"

namespace Orvo::Velmora {

REFLECT(LightProbesGridData::ProbePoint) {
    FIELD(Position);
    FIELD(LightProbeGroupIndex);
    FIELD(Valid);
    FIELD(BakedProbeIndex);
    FIELD(AverageColor);
}

REFLECT(LightProbesGridData::Cell) {
    FIELD(Position);
    FIELD(Valid);
    FIELD(AverageColor);
    FIELD(IsMergeable);
    FIELD(MergeSetIndex);
}

REFLECT(LightProbesGridData::MergeSet) {
    FIELD(Start);
    FIELD(End);
    FIELD(Count);
}

REFLECT(LightProbesGridData, DataAsset) {
    FIELD(Points);
    FIELD(PointsSize);
    FIELD(Cells);
    FIELD(CellsSize);
    FIELD(MergeSets);
}

REFLECT(LightProbeGridPlacer, Component) {
    FIELD(LightProbeGroup);
    FIELD(Data);
    FIELD(CellSize);
    FIELD(MaxCellCount);
    FIELD(GroundLayerMask);
    FIELD(GroundDistance);
    FIELD(WallLayerMask);
    FIELD(RemoveOutsideWallProbes);
    FIELD(RenderersBounds);
    FIELD(DeltaEThreshold);
    FIELD(ShowProbesColors);
    FIELD(ShowCellsColors);
    FIELD(ShowCellsMergeability);
    FIELD(ShowCellsMergeSets);
    FIELD(ShowPrunedPoints);
    FIELD(PrunedPoints);
    FIELD(MergeSetIndices);
    METHOD(PlaceProbes);
}

REFLECT(LightProbesTetrahedralizer, Component) {}

namespace {

constexpr int MostPointsOnAxis = 4096;

// Counts both ends of the axis: a size of 10 with a spacing of 3 gives floor(3.33) + 1 = 4 points,
// at 0, 3, 6 and 9. The cap is applied while the count is still a float, since converting one too
// large for an int is undefined. A limit of 0 or less leaves only the cap.
int PointsOnAxis(float size, float spacing, int limit) {
    const float count = std::floor(size / spacing) + 1.0f;
    const int points = count < static_cast<float>(MostPointsOnAxis) ? static_cast<int>(count) : MostPointsOnAxis;
    return limit > 0 ? std::min(points, limit) : points;
}

} // namespace

bool LightProbeGridPlacer::IsBetweenWalls(Vec3 point) const {
    // The diagonal of the bounds, so that a ray from a point inside them is long enough for a wall
    // anywhere in them.
    const float reach = Math::Length(RenderersBounds.Size());
    const auto wall = [&](Vec3 direction) {
        return Physics::Raycast(Ray(point, direction), reach, WallLayerMask).has_value();
    };
    return (wall(Math::Right) && wall(Math::Left)) || (wall(Math::Forward) && wall(Math::Back));
}

void LightProbeGridPlacer::PlaceProbes() {
    // Comes before any member changes, so a throw leaves the former grid as it was. It also keeps
    // the divisions in PointsOnAxis from a spacing of zero.
    if (!glm::all(glm::greaterThan(CellSize, Vec3(0.0f))))
        throw std::invalid_argument("the light probes' cells must be above 0 in size");
    const Vec3 min = RenderersBounds.Min(), size = RenderersBounds.Size();
    const std::array<int, 3> counts{PointsOnAxis(size.x, CellSize.x, MaxCellCount[0]),
                                    PointsOnAxis(size.y, CellSize.y, MaxCellCount[1]),
                                    PointsOnAxis(size.z, CellSize.z, MaxCellCount[2])};
    const auto x = static_cast<size_t>(counts[0]), y = static_cast<size_t>(counts[1]),
               z = static_cast<size_t>(counts[2]);
    Points.emplace(x, std::vector<std::vector<LightProbesGridData::ProbePoint>>(
                          y, std::vector<LightProbesGridData::ProbePoint>(z)));
    PrunedPoints.clear();
    std::vector<Vec3> positions;
    // The group takes positions in its own space; without a group the matrix is the identity and
    // the converted positions are dropped at the end.
    const Mat4 toGroup = LightProbeGroup ? glm::inverse(LightProbeGroup->GetTransform().LocalToWorld()) : Mat4(1.0f);
    for (size_t ix = 0; ix < x; ++ix) {
        for (size_t iz = 0; iz < z; ++iz) {
            const Vec3 top =
                min + Vec3(static_cast<float>(ix) * CellSize.x, size.y, static_cast<float>(iz) * CellSize.z);
            // One ray serves the whole column. It is as long as the bounds are high, so ground
            // beneath them does not count.
            const std::optional<RayHit> ground = Physics::Raycast(Ray(top, Math::Down), size.y, GroundLayerMask);
            for (size_t iy = 0; iy < y; ++iy) {
                LightProbesGridData::ProbePoint& point = (*Points)[ix][iy][iz];
                point.Position =
                    ground ? Vec3(top.x, ground->Point.y + GroundDistance + static_cast<float>(iy) * CellSize.y, top.z)
                           : Vec3(top.x, min.y + static_cast<float>(iy) * CellSize.y, top.z);
                // A column raised by its ground can run out of the top. With bounds from 0 to 10,
                // ground at 4, GroundDistance 0.1 and cells of 2, the heights are 4.1, 6.1, 8.1
                // and then 10.1, which is no longer valid.
                point.Valid = ground.has_value() && point.Position.y <= RenderersBounds.Max().y;
                point.LightProbeGroupIndex = -1;
                point.BakedProbeIndex = -1;
                // Only points that had ground and lay within the height are tested, so
                // PrunedPoints holds just those that the walls ruled out.
                if (point.Valid && RemoveOutsideWallProbes && !IsBetweenWalls(point.Position)) {
                    point.Valid = false;
                    PrunedPoints.push_back(point.Position);
                }
                if (point.Valid) {
                    // Taken before the push, so it is the index of this point in the group's list.
                    // That list runs with y fastest, then z, then x, and so differs from the order
                    // of the flattened array, where z is fastest.
                    point.LightProbeGroupIndex = static_cast<int>(positions.size());
                    positions.push_back(Math::TransformPoint(toGroup, point.Position));
                }
            }
        }
    }
    // There is one cell fewer than points on each axis, and an axis with a single point leaves no
    // cells at all. The max keeps the unsigned subtraction from wrapping.
    Cells.emplace(std::max<size_t>(x, 1) - 1,
                  std::vector<std::vector<LightProbesGridData::Cell>>(
                      std::max<size_t>(y, 1) - 1, std::vector<LightProbesGridData::Cell>(std::max<size_t>(z, 1) - 1)));
    for (size_t ix = 0; ix + 1 < x; ++ix)
        for (size_t iy = 0; iy + 1 < y; ++iy)
            for (size_t iz = 0; iz + 1 < z; ++iz) {
                LightProbesGridData::Cell& cell = (*Cells)[ix][iy][iz];
                bool valid = true;
                Vec3 sum = Math::Zero;
                for (int corner = 0; corner < 8; ++corner) {
                    // The bits of the corner number choose the side on x, y and z: corner 5,
                    // binary 101, is (ix + 1, iy, iz + 1).
                    const auto& point = (*Points)[ix + (corner & 1)][iy + (corner >> 1 & 1)][iz + (corner >> 2 & 1)];
                    valid = valid && point.Valid;
                    sum += point.Position;
                }
                // The mean of the corners, since columns on uneven ground do not make a box. One
                // invalid corner is enough to make the cell invalid.
                cell.Position = sum / 8.0f;
                cell.Valid = valid;
                cell.MergeSetIndex = -1;
            }
    if (LightProbeGroup)
        LightProbeGroup->ProbePositions = std::move(positions);
    if (Data) {
        std::optional<std::vector<LightProbesGridData::ProbePoint>> points;
        BeforeSerialize3dArray(Points, points, Data->PointsSize);
        Data->Points = std::move(points).value_or(std::vector<LightProbesGridData::ProbePoint>{});
        std::optional<std::vector<LightProbesGridData::Cell>> cells;
        BeforeSerialize3dArray(Cells, cells, Data->CellsSize);
        Data->Cells = std::move(cells).value_or(std::vector<LightProbesGridData::Cell>{});
        Data->MergeSets = MergeSets;
    }
}

const std::array<Vec3, 6> LightProbeGridPlacer::ProbeEvaluateDirections{Math::Up,    Math::Down,    Math::Left,
                                                                        Math::Right, Math::Forward, Math::Back};

} // namespace Orvo::Velmora
