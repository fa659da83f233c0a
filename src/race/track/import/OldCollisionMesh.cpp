#include "race/track/import/OldCollisionMesh.h"

#include "platform/device/Log.h"

#include <array>
#include <bit>
#include <cstring>

namespace Orvo::Velmora {
namespace {

constexpr size_t MaxNameLength = 64;

// Records are copied out of the file as they are.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(OldCollisionVertex) == 16 && sizeof(OldCollisionTriangle) == 12);

/// Takes a value from the front of the bytes; false when too few are left.
template<class T>
bool Take(std::string_view& bytes, T& value) {
    if (bytes.size() < sizeof value)
        return false;
    std::memcpy(&value, bytes.data(), sizeof value);
    bytes.remove_prefix(sizeof value);
    return true;
}

/// The count comes from the file, so the list grows only by what is really there.
template<class T>
bool TakeRecords(std::string_view& bytes, uint32_t count, std::vector<T>& records) {
    for (T record; records.size() < count && Take(bytes, record);)
        records.push_back(record);
    return records.size() == count;
}

/// A name ends at a zero, at its greatest length, or just before the file's last byte.
std::string TakeName(std::string_view& bytes) {
    std::string name;
    for (char letter = 0; name.size() < MaxNameLength && bytes.size() > 1 && Take(bytes, letter) && letter != 0;)
        name += letter;
    return name;
}

struct BinColliHeader {
    bool ReadFrom(std::string_view& reader) { return Take(reader, *this); }

    std::array<char, 4> uiMagicNumber{};
    uint32_t uiNumMaterials = 0;
    uint32_t uiNumVertices = 0;
    uint32_t uiNumFaces = 0;
};

bool EndsWithin(std::string_view part) {
    Log::Error("The collision mesh ends within its {0}", part);
    return false;
}

} // namespace

bool OldCollisionMesh::Load() {
    Clear();
    Log::Info("NumBytes = {0}", BinaryAsset->Contents.size());
    const bool loaded = Read(BinaryAsset->Contents);
    if (!loaded)
        Clear();
    return loaded;
}

bool OldCollisionMesh::Read(std::string_view bytes) {
    BinColliHeader header;
    if (!header.ReadFrom(bytes))
        return EndsWithin("header");
    const std::string_view magic(header.uiMagicNumber.data(), header.uiMagicNumber.size());
    Log::Info("Check String => {0}", magic);
    if (magic != MAGIC_NUMBER_STR) {
        Log::Error("cannot Parse header magic Value!");
        return false;
    }

    Log::Info("Found {0} materials", header.uiNumMaterials);
    for (uint32_t i = 0; i < header.uiNumMaterials; ++i) {
        // Only the last name can be the one that the file's last byte ends.
        const bool isLast = i + 1 == header.uiNumMaterials;
        if (bytes.size() < (isLast ? 1u : 2u))
            return EndsWithin("material names");
        Log::Info("Found Material with Name => {0}", TakeName(bytes));
    }

    if (!TakeRecords(bytes, header.uiNumVertices, mVertexes))
        return EndsWithin("vertices");
    for (OldCollisionVertex& vertex : mVertexes)
        vertex.Vertex.x = -vertex.Vertex.x;
    if (!TakeRecords(bytes, header.uiNumFaces, mTriangles))
        return EndsWithin("faces");
    for (uint16_t neighbour = 0; Take(bytes, neighbour);)
        mAdjacency.push_back(neighbour);
    return true;
}

void OldCollisionMesh::Clear() {
    mVertexes.clear();
    mTriangles.clear();
    mAdjacency.clear();
}

std::vector<Vec3> OldCollisionMesh::GetVertexes() const {
    std::vector<Vec3> positions;
    for (const OldCollisionVertex& vertex : mVertexes)
        positions.push_back(vertex.Vertex);
    return positions;
}

std::vector<int> OldCollisionMesh::GetTriangles() const {
    std::vector<int> indices;
    for (const OldCollisionTriangle& face : mTriangles)
        indices.insert(indices.end(), {face.i0, face.i1, face.i2});
    return indices;
}

} // namespace Orvo::Velmora
