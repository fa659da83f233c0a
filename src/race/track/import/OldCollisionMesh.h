// Reads a track's collision mesh from the older binary format: a header, material names, vertices, faces and an
// adjacency list, all little-endian. The file's x axis is mirrored; the order of each face's corners is kept as it is.
#pragma once

#include "core/Namespaces.h"
#include "platform/assets/TextAsset.h"
#include "platform/math/Math.h"

#include <vector>

namespace Orvo::Velmora {

struct OldCollisionVertex {
    Vec3 Vertex;
    uint32_t Color = 0;
};

struct OldCollisionTriangle {
    uint16_t i0 = 0;
    uint16_t i1 = 0;
    uint16_t i2 = 0;
    uint16_t material = 0;
    uint32_t adjacency = 0;
};

class OldCollisionMesh {
public:
    static constexpr std::string_view MAGIC_NUMBER_STR = "COLI";

    /// For a file that is short or of another kind it logs an error, leaves the lists empty and gives false.
    bool Load();

    std::vector<Vec3> GetVertexes() const;
    /// Three indices for each face.
    std::vector<int> GetTriangles() const;

    Asset<TextAsset> BinaryAsset;
    std::vector<OldCollisionVertex> mVertexes;
    std::vector<OldCollisionTriangle> mTriangles;
    std::vector<uint16_t> mAdjacency;

private:
    bool Read(std::string_view bytes);
    void Clear();
};

} // namespace Orvo::Velmora
