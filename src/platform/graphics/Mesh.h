// Geometry that can be drawn. Loaded from "models/x.glb[Name]" or "shapes/basic.shapes[Cube]", or built at run time.
#pragma once

#include "platform/graphics/DeviceCopy.h"
#include "platform/graphics/MeshData.h"
#include "platform/reflect/Asset.h"

#include <functional>

namespace Platform {

enum class Topology { Triangles, Lines };

class Mesh final : public Resource {
public:
    Mesh() = default;
    explicit Mesh(MeshData data, Topology topology = Topology::Triangles)
        : m_data(std::move(data)), m_topology(topology) {}
    /// Of data that `reread` gives again, as a model's file does: once a device holds the vertices and indices they
    /// are let go, and read again whenever they are asked for.
    Mesh(MeshData data, std::function<MeshData()> reread) : m_data(std::move(data)), m_reread(std::move(reread)) {}

    /// Covers the viewport when it is drawn with identity matrices.
    static Asset<Mesh> FullScreen();
    /// MeshData::Quad(), shared.
    static Asset<Mesh> Quad();

    /// Vertices and indices that were let go are read again, on the thread that draws.
    const MeshData& Data() const;
    /// The data, to be changed before the next draw. It is then kept.
    MeshData& Edit();
    /// These read nothing again.
    int SubMeshCount() const { return m_data.SubMeshCount(); }
    SubMesh Range(int subMesh) const;
    size_t IndexCount() const { return m_letGo ? m_indexCount : m_data.Indices.size(); }
    /// Frees the vertices and indices if they can be read again: a device calls it once it holds a copy of them.
    void LetGoOfData() const;

    Topology GetTopology() const { return m_topology; }
    const Bounds& LocalBounds() const;
    /// Bounds that edits keep, for a mesh that changes often and whose vertices need not be measured each time.
    void SetFixedBounds(const Bounds& bounds);
    std::vector<Vec3> Positions() const;

    /// Differs after every Edit.
    uint32_t Version() const { return m_version; }
    DeviceSlot& OnDevice() const { return m_onDevice; }

private:
    mutable MeshData m_data; ///< Keeps its sub-meshes when the rest is let go.
    std::function<MeshData()> m_reread;
    mutable bool m_letGo = false;
    mutable size_t m_indexCount = 0; ///< While the indices are let go.
    Topology m_topology = Topology::Triangles;
    uint32_t m_version = 1;
    mutable std::optional<Bounds> m_bounds;
    bool m_hasFixedBounds = false;
    mutable DeviceSlot m_onDevice;
};

} // namespace Platform
