// Bowyer-Watson: each new point replaces the triangles whose circumcircles hold it with a fan around itself.
#include "bake/circuit/scenery/Delaunay.h"

#include <algorithm>

namespace Orvo::Bake {
namespace {

constexpr double FarAway = 1e5; ///< The corners of the first triangle, which holds every point.

struct Face {
    Face(Triangle corners, const std::vector<glm::dvec2>& points) : Corners(corners) {
        const glm::dvec2 a = points[corners[0]], b = points[corners[1]] - a, c = points[corners[2]] - a;
        const glm::dvec2 toCenter = (glm::dvec2(c.y, -c.x) * glm::dot(b, b) - glm::dvec2(b.y, -b.x) * glm::dot(c, c)) /
                                    (2.0 * (b.x * c.y - b.y * c.x));
        Center = a + toCenter;
        RadiusSquared = glm::dot(toCenter, toCenter);
    }

    Triangle Corners;
    glm::dvec2 Center;
    double RadiusSquared;
};

void Insert(size_t index, const std::vector<glm::dvec2>& points, std::vector<Face>& faces) {
    std::vector<std::pair<size_t, size_t>> edges;
    std::erase_if(faces, [&](const Face& face) {
        const glm::dvec2 offset = points[index] - face.Center;
        const bool holdsPoint = glm::dot(offset, offset) < face.RadiusSquared;
        for (size_t i = 0; holdsPoint && i < 3; ++i)
            edges.emplace_back(face.Corners[i], face.Corners[(i + 1) % 3]);
        return holdsPoint;
    });
    // An edge between two removed faces was listed once in each direction; the others are the rim of the hole.
    for (const auto& [from, to] : edges)
        if (std::ranges::find(edges, std::pair(to, from)) == edges.end())
            faces.emplace_back(Triangle{from, to, index}, points);
}

} // namespace

std::vector<Triangle> Triangulate(std::span<const Vec2> points) {
    const size_t count = points.size();
    std::vector<glm::dvec2> all(points.begin(), points.end());
    all.insert(all.end(), {{-FarAway, -FarAway}, {0.0, FarAway}, {FarAway, -FarAway}});
    std::vector<Face> faces{Face({count, count + 1, count + 2}, all)};
    for (size_t index = 0; index < count; ++index)
        Insert(index, all, faces);

    std::vector<Triangle> triangles;
    for (const Face& face : faces)
        if (std::ranges::max(face.Corners) < count)
            triangles.push_back(face.Corners);
    return triangles;
}

} // namespace Orvo::Bake
