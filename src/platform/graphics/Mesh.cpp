#include "platform/graphics/Mesh.h"

#include "platform/graphics/SharedResource.h"
#include "platform/reflect/Reflect.h"

namespace Platform {

REFLECT(Mesh, Resource) {}

Asset<Mesh> Mesh::FullScreen() {
    // One oversized triangle: a quad's diagonal would shade its pixels twice.
    return SharedResource("full screen", [] {
        const auto corner = [](float u, float v) { return Vertex{{2 * u - 1, 2 * v - 1, 0}, Math::Back, {u, v}}; };
        return MakeAsset<Mesh>(MeshData{{corner(0, 0), corner(0, 2), corner(2, 0)}, {0, 1, 2}});
    });
}

Asset<Mesh> Mesh::Quad() {
    return SharedResource("quad", [] { return MakeAsset<Mesh>(MeshData::Quad()); });
}

MeshData& Mesh::Edit() {
    ++m_version;
    m_bounds.reset();
    return m_data;
}

const Bounds& Mesh::LocalBounds() const {
    if (!m_bounds)
        m_bounds = m_data.ComputeBounds();
    return *m_bounds;
}

std::vector<Vec3> Mesh::Positions() const {
    std::vector<Vec3> positions(m_data.Vertices.size());
    std::ranges::transform(m_data.Vertices, positions.begin(), &Vertex::Position);
    return positions;
}

} // namespace Platform
