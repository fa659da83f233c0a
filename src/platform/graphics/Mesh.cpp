/*
 * Owns geometry whose vertices and indices can be dropped after a device has copied them, and
 * fetched again on demand. Data, Edit and LetGoOfData work on one flag and one reread function,
 * and they change the stored data even through const methods.
 */
#include "platform/graphics/Mesh.h"

#include "platform/graphics/SharedResource.h"
#include "platform/reflect/Reflect.h"

namespace Platform {

REFLECT(Mesh, Resource) {}

Asset<Mesh> Mesh::FullScreen() {
    // One oversized triangle: a quad's diagonal would shade its pixels twice.
    return SharedResource("full screen", [] {
        // The corners land at (-1, -1), (-1, 3) and (3, -1), so the square from -1 to 1 is covered
        // and has coordinates from 0 to 1.
        const auto corner = [](float u, float v) { return Vertex{{2 * u - 1, 2 * v - 1, 0}, Math::Back, {u, v}}; };
        return MakeAsset<Mesh>(MeshData{{corner(0, 0), corner(0, 2), corner(2, 0)}, {0, 1, 2}});
    });
}

Asset<Mesh> Mesh::Quad() {
    return SharedResource("quad", [] { return MakeAsset<Mesh>(MeshData::Quad()); });
}

const MeshData& Mesh::Data() const {
    if (m_letGo) {
        MeshData again = m_reread();
        // Checked before anything is stored, since the sub-meshes that were kept still point into
        // these indices.
        if (again.Indices.size() != m_indexCount)
            throw std::runtime_error(fmt::format("The mesh '{}' is not the same when read again", AssetName()));
        m_data.Vertices = std::move(again.Vertices);
        m_data.Indices = std::move(again.Indices);
        m_letGo = false;
    }
    return m_data;
}

MeshData& Mesh::Edit() {
    // The data must be back before the reread function is dropped. Without that function
    // LetGoOfData does nothing, so edits are not lost.
    Data();
    m_reread = nullptr;
    ++m_version;
    if (!m_hasFixedBounds)
        m_bounds.reset();
    return m_data;
}

void Mesh::SetFixedBounds(const Bounds& bounds) {
    m_bounds = bounds;
    m_hasFixedBounds = true;
}

SubMesh Mesh::Range(int subMesh) const {
    // IndexCount stays right while the index vector is empty.
    if (m_data.SubMeshes.empty() && subMesh == 0)
        return {0, static_cast<uint32_t>(IndexCount())};
    return m_data.SubMeshes.at(static_cast<size_t>(subMesh));
}

void Mesh::LetGoOfData() const {
    if (!m_reread || m_letGo)
        return;
    // Measured while the vertices are still here; asking later would read them all again.
    LocalBounds();
    m_indexCount = m_data.Indices.size();
    // Swapping with an empty vector gives the memory back, which clear() would not.
    std::vector<Vertex>().swap(m_data.Vertices);
    std::vector<uint32_t>().swap(m_data.Indices);
    m_letGo = true;
}

const Bounds& Mesh::LocalBounds() const {
    if (!m_bounds)
        m_bounds = Data().ComputeBounds();
    return *m_bounds;
}

std::vector<Vec3> Mesh::Positions() const {
    const MeshData& data = Data();
    std::vector<Vec3> positions(data.Vertices.size());
    std::ranges::transform(data.Vertices, positions.begin(), &Vertex::Position);
    return positions;
}

} // namespace Platform
