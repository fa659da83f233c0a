/*
 * Builds and edits triangle lists in plain vectors. The shapes and Append add vertices and indices
 * at the end, and indices are absolute, so each addition starts from the present vertex count.
 * Sub-meshes are runs of those indices, closed by EndSubMesh in the order in which they were
 * filled.
 */
#include "platform/graphics/MeshData.h"

namespace Platform {

MeshData MeshData::Quad() {
    MeshData quad;
    const auto corner = [](float u, float v) { return Vertex{{u - 0.5f, v - 0.5f, 0.0f}, Math::Back, {u, v}}; };
    quad.AddQuad(corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
    return quad;
}

MeshData MeshData::Cube() {
    const MeshData face = Quad();
    MeshData cube;
    // Four turns about y make the sides and two about x the remaining faces. Each quad is moved
    // half a unit along the way it faces.
    for (const Vec3& turn : {Vec3(0, 0, 0), {0, 90, 0}, {0, 180, 0}, {0, 270, 0}, {90, 0, 0}, {270, 0, 0}}) {
        const Quat rotation = Math::Euler(turn);
        cube.Append(face, Math::Compose(rotation * Math::Back * 0.5f, rotation));
    }
    return cube;
}

MeshData MeshData::Sphere(int rings) {
    MeshData sphere;
    // One column more than the sphere has segments: the first and last share their positions but
    // have u = 0 and u = 1, so the texture does not run backwards at the seam. Twelve rings give
    // 25 columns and 13 rows.
    const int columns = 2 * rings + 1;
    for (int row = 0; row <= rings; ++row) {
        for (int column = 0; column < columns; ++column) {
            const Vec2 uv = Vec2(column, row) / Vec2(columns - 1, rings);
            const Vec3 normal = Math::Euler(90.0f - 180.0f * uv.y, -360.0f * uv.x, 0.0f) * Math::Forward;
            const auto here = static_cast<uint32_t>(sphere.Vertices.size());
            // Wraps around in the first row, where it is not used.
            const uint32_t below = here - static_cast<uint32_t>(columns);
            sphere.Vertices.push_back({0.5f * normal, normal, uv});
            if (row > 0 && column > 0)
                sphere.Indices.insert(sphere.Indices.end(), {below - 1, here - 1, here, below - 1, here, below});
        }
    }
    return sphere;
}

void MeshData::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    const auto first = static_cast<uint32_t>(Vertices.size());
    Vertices.insert(Vertices.end(), {a, b, c, d});
    // Split along the diagonal from a to c: the first quad gives 0, 1, 2 and 0, 2, 3.
    Indices.insert(Indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void MeshData::Append(const MeshData& other, SubMesh range, const Mat4& transform) {
    constexpr uint32_t NotCopied = std::numeric_limits<uint32_t>::max();
    // The inverse transpose keeps normals perpendicular under uneven scale, and needs a transform
    // that can be inverted. Scaled by (2, 1, 1), a normal along (1, 1, 0) turns to (0.5, 1, 0)
    // before it is normalized.
    const Mat3 normalTransform = glm::transpose(glm::inverse(Mat3(transform)));
    const size_t firstIndex = Indices.size();
    // Maps each vertex of the other mesh to its copy here, so that shared vertices stay shared and
    // those outside the range are left out.
    std::vector<uint32_t> copies(other.Vertices.size(), NotCopied);
    for (uint32_t i = range.First; i < range.First + range.Count; ++i) {
        const uint32_t original = other.Indices.at(i);
        if (copies.at(original) == NotCopied) {
            copies[original] = static_cast<uint32_t>(Vertices.size());
            Vertex vertex = other.Vertices[original];
            vertex.Position = Math::TransformPoint(transform, vertex.Position);
            vertex.Normal = Math::Normalized(normalTransform * vertex.Normal);
            Vertices.push_back(vertex);
        }
        Indices.push_back(copies[original]);
    }
    // A mirroring transform turns the triangles inside out. Swapping two corners of each added one
    // restores the winding: 0, 1, 2 becomes 0, 2, 1.
    const bool mirrored = glm::determinant(Mat3(transform)) < 0.0f;
    for (size_t i = firstIndex; mirrored && i + 2 < Indices.size(); i += 3)
        std::swap(Indices[i + 1], Indices[i + 2]);
}

void MeshData::Append(const MeshData& other, const Mat4& transform) {
    Append(other, {0, static_cast<uint32_t>(other.Indices.size())}, transform);
}

void MeshData::EndSubMesh() {
    // Starts where the last run ended: closed at 36 and then at 60 indices, the runs are {0, 36}
    // and {36, 24}.
    const uint32_t first = SubMeshes.empty() ? 0 : SubMeshes.back().First + SubMeshes.back().Count;
    SubMeshes.push_back({first, static_cast<uint32_t>(Indices.size()) - first});
}

void MeshData::ComputeNormals() {
    for (Vertex& vertex : Vertices)
        vertex.Normal = Math::Zero;
    for (size_t i = 0; i + 2 < Indices.size(); i += 3) {
        Vertex& a = Vertices.at(Indices[i]);
        Vertex& b = Vertices.at(Indices[i + 1]);
        Vertex& c = Vertices.at(Indices[i + 2]);
        // The cross product is twice as long as the triangle's area, so large triangles weigh more
        // in the sum.
        const Vec3 weightedByArea = Math::Cross(b.Position - a.Position, c.Position - a.Position);
        for (Vertex* corner : {&a, &b, &c})
            corner->Normal += weightedByArea;
    }
    // Not Math::Normalized: the sum over millimetre-sized triangles is tiny, yet has a direction.
    for (Vertex& vertex : Vertices)
        vertex.Normal = Math::LengthSquared(vertex.Normal) > 0.0f ? glm::normalize(vertex.Normal) : Math::Up;
}

void MeshData::Clear() {
    Vertices.clear();
    Indices.clear();
    SubMeshes.clear();
}

// Without sub-meshes only 0 is valid and means all indices; other numbers out of range throw.
SubMesh MeshData::Range(int subMesh) const {
    if (SubMeshes.empty() && subMesh == 0)
        return {0, static_cast<uint32_t>(Indices.size())};
    return SubMeshes.at(static_cast<size_t>(subMesh));
}

Bounds MeshData::ComputeBounds() const {
    if (Vertices.empty())
        return {};
    Vec3 min = Vertices.front().Position;
    Vec3 max = min;
    for (const Vertex& vertex : Vertices) {
        min = glm::min(min, vertex.Position);
        max = glm::max(max, vertex.Position);
    }
    return Bounds::FromMinMax(min, max);
}

} // namespace Platform
