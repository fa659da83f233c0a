// Geometry that can be drawn. Loaded from "models/x.glb[Name]" or "shapes/basic.shapes[Cube]", or built at run time.
#pragma once

#include "platform/graphics/DeviceCopy.h"
#include "platform/graphics/MeshData.h"
#include "platform/reflect/Asset.h"

namespace Platform {

enum class Topology { Triangles, Lines };

class Mesh final : public Resource {
public:
    Mesh() = default;
    explicit Mesh(MeshData data, Topology topology = Topology::Triangles)
        : m_data(std::move(data)), m_topology(topology) {}

    /// Covers the viewport when it is drawn with identity matrices.
    static Asset<Mesh> FullScreen();
    /// MeshData::Quad(), shared.
    static Asset<Mesh> Quad();

    const MeshData& Data() const { return m_data; }
    /// The data, to be changed before the next draw.
    MeshData& Edit();

    Topology GetTopology() const { return m_topology; }
    const Bounds& LocalBounds() const;
    std::vector<Vec3> Positions() const;

    /// Differs after every Edit.
    uint32_t Version() const { return m_version; }
    DeviceSlot& OnDevice() const { return m_onDevice; }

private:
    MeshData m_data;
    Topology m_topology = Topology::Triangles;
    uint32_t m_version = 1;
    mutable std::optional<Bounds> m_bounds;
    mutable DeviceSlot m_onDevice;
};

} // namespace Platform
