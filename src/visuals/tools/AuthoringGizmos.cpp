/*
 * Draws authoring aids through Gizmos, whose colour and matrix are shared state. DrawGizmos and
 * DrawGizmosSelected therefore set both for their own use and put them back afterwards.
 * NormalVisualizerWithGizmo draws in the mesh's own space through a vertex or a surface pass,
 * while RendererBoundsDrawer draws in world space.
 */
#include "visuals/tools/AuthoringGizmos.h"

#include <unordered_set>

namespace Orvo::Velmora {

REFLECT_ENUM(NormalVisualizerWithGizmo::Type, Vertex, Surface);

REFLECT(NormalVisualizerWithGizmo, Component) {
    FIELD(drawType);
    FIELD(normalLength);
    FIELD(normalColor);
    FIELD(tangentColor);
    FIELD(binormalColor);
    FIELD(normalColorFromDirection);
    FIELD(showNormalForVerticesInTriangles);
    FIELD(showTangents);
    FIELD(mesh);
    FIELD(transform);
}

REFLECT(RendererBoundsDrawer, Component) {
    FIELD(Renderer);
    FIELD(Color);
}

REFLECT(MeshEditorRenderer, Component) {
    FIELD(mesh);
    FIELD(meshFilter);
    FIELD(material);
    FIELD(DrawWhenPlaying);
}

REFLECT(PrefabPlacer, Component) {}
REFLECT(InstancedTreePlacer, PrefabPlacer) {}
REFLECT(InstancedTreeShadows, Component) {}

namespace {

/// Puts the colour and space of Gizmos back as they were.
class SavedGizmos {
public:
    // Captures on construction, so it must be made before the first change to Gizmos.
    SavedGizmos() : m_color(Gizmos::color), m_matrix(Gizmos::matrix) {}
    ~SavedGizmos() {
        Gizmos::color = m_color;
        Gizmos::matrix = m_matrix;
    }

private:
    Color m_color;
    Mat4 m_matrix;
};

// Maps each part of a unit vector from the range -1 to 1 onto 0 to 1, so that negative directions
// still give a colour: (0, 1, 0) becomes (0.5, 1, 0.5).
Color FromDirection(Vec3 n) {
    return {0.5f * n.x + 0.5f, 0.5f * n.y + 0.5f, 0.5f * n.z + 0.5f, 1.0f};
}

} // namespace

void NormalVisualizerWithGizmo::OnEnable() {
    // A mesh set beforehand is kept. With none set and no MeshRenderer it stays null, and
    // DrawGizmos then draws nothing.
    if (!mesh) {
        if (const Ref<MeshRenderer> renderer = GetComponent<MeshRenderer>())
            mesh = renderer->Mesh;
    }
    if (!transform)
        transform = GetTransform();
}

void NormalVisualizerWithGizmo::DrawGizmos() {
    if (!mesh || !transform)
        return;
    const SavedGizmos saved;
    Gizmos::matrix = transform->LocalToWorld();
    if (drawType == Type::Vertex)
        DrawVertexNormalGizmos();
    else
        DrawSurfaceNormalGizmos();
}

// Expects DrawGizmos to have checked mesh and transform and set the matrix.
void NormalVisualizerWithGizmo::DrawVertexNormalGizmos() {
    const MeshData& data = mesh->Data();
    std::unordered_set<uint32_t> used;
    if (showNormalForVerticesInTriangles)
        used.insert(data.Indices.begin(), data.Indices.end());
    // The ray is scaled back by the object's scale, so that it is normalLength long in the world.
    const Vec3 scale = transform->Scale();
    Gizmos::color = normalColor;
    for (uint32_t i = 0; i < data.Vertices.size(); ++i) {
        if (showNormalForVerticesInTriangles && !used.contains(i))
            continue;
        const Vertex& vertex = data.Vertices[i];
        const Vec3 n = Math::Normalized(vertex.Normal);
        if (normalColorFromDirection)
            Gizmos::color = FromDirection(n);
        // With a scale of 2 on each axis and normalLength 1, the ray is 0.5 long here and 1 long
        // once the matrix is applied. No axis of the scale may be 0.
        Gizmos::DrawRay(vertex.Position, normalLength * n / scale);
    }
}

void NormalVisualizerWithGizmo::DrawSurfaceNormalGizmos() {
    const MeshData& data = mesh->Data();
    Gizmos::color = normalColor;
    // Writing the bound as i + 2 avoids the wrap-around of size() - 2 on an empty mesh, and drops
    // an incomplete last triple.
    for (size_t i = 0; i + 2 < data.Indices.size(); i += 3) {
        const Vertex& a = data.Vertices[data.Indices[i]];
        const Vertex& b = data.Vertices[data.Indices[i + 1]];
        const Vertex& c = data.Vertices[data.Indices[i + 2]];
        // The mean of the three vertex normals, not the cross product of the edges, so it follows
        // the mesh's smoothing.
        const Vec3 n = Math::Normalized((a.Normal + b.Normal + c.Normal) / 3.0f);
        if (normalColorFromDirection)
            Gizmos::color = {n.x, n.y, n.z, 1.0f};
        Gizmos::DrawRay((a.Position + b.Position + c.Position) / 3.0f, normalLength * n);
    }
}

void RendererBoundsDrawer::DrawGizmosSelected() {
    if (!Renderer)
        return;
    Bounds = Renderer->WorldBounds();
    // Platform::Color is spelled out because the member Color hides the type's name here.
    const Platform::Color saved = Gizmos::color;
    const Mat4 savedMatrix = Gizmos::matrix;
    Gizmos::color = Color;
    // The bounds are already in world space, so no object matrix may apply.
    Gizmos::matrix = Mat4(1.0f);
    Gizmos::DrawWireCube(Bounds.Center, Bounds.Size());
    Gizmos::color = saved;
    Gizmos::matrix = savedMatrix;
}

} // namespace Orvo::Velmora
