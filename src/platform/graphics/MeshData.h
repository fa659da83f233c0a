// Geometry as plain data: what a generator builds, a model file holds and a Mesh draws.
//
// Triangles face the side from which their corners run clockwise. Texture coordinates start at the bottom left.
#pragma once

#include "platform/math/Bounds.h"

#include <cstdint>
#include <vector>

namespace Platform {

struct Vertex {
    Vec3 Position;
    Vec3 Normal = Math::Up;
    Vec2 Uv;
    uint32_t Color = 0xFFFFFFFF; ///< sRGB, as Color::Packed() gives it. Multiplies the material's colour.
};

/// A run of indices that is drawn with one material.
struct SubMesh {
    uint32_t First = 0;
    uint32_t Count = 0;

    bool operator==(const SubMesh&) const = default;
};

struct MeshData {
    /// A square of side 1 in the xy plane, facing -z.
    static MeshData Quad();
    /// A cube of side 1.
    static MeshData Cube();
    /// A sphere of diameter 1.
    static MeshData Sphere(int rings = 12);

    /// The corners run clockwise.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    /// Adds one run of another mesh's triangles, and the vertices that they use.
    void Append(const MeshData& other, SubMesh range, const Mat4& transform = Mat4(1.0f));
    void Append(const MeshData& other, const Mat4& transform = Mat4(1.0f));
    /// Makes a sub-mesh of the indices added since the last one.
    void EndSubMesh();
    /// Smooth wherever triangles share a vertex.
    void ComputeNormals();
    /// Keeps the memory, for meshes that are rebuilt every frame.
    void Clear();

    int SubMeshCount() const { return SubMeshes.empty() ? 1 : static_cast<int>(SubMeshes.size()); }
    SubMesh Range(int subMesh) const;
    Bounds ComputeBounds() const;

    std::vector<Vertex> Vertices;
    std::vector<uint32_t> Indices;
    std::vector<SubMesh> SubMeshes; ///< None means one, of all the indices.
};

} // namespace Platform
