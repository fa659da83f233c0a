// Components that show level authors what lies in a scene: normals of a mesh, a renderer's bounds. They draw when
// DrawGizmos is called, through Gizmos, and do nothing in a race. Also the marks that the placement tools look for.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/Gizmos.h"
#include "platform/graphics/MeshRenderer.h"

namespace Orvo::Velmora {

class NormalVisualizerWithGizmo : public Component {
public:
    enum class Type { Vertex, Surface };

    /// Takes the mesh of the object's renderer, and the object's transform, when none are set.
    void OnEnable() override;
    /// In the object's space; the colour and the space of Gizmos are as before afterwards.
    virtual void DrawGizmos();
    virtual void DrawVertexNormalGizmos();
    virtual void DrawSurfaceNormalGizmos();

    Type drawType = Type::Vertex;
    float normalLength = 1.0f; ///< Metres in the world.
    Color normalColor = Color::Blue;
    Color tangentColor = Color::Red;
    Color binormalColor = Color::Green;
    bool normalColorFromDirection = true;
    bool showNormalForVerticesInTriangles = false;
    /// Our meshes carry no tangents, so there are none to show.
    bool showTangents = false;
    Asset<Platform::Mesh> mesh;
    Ref<Platform::Transform> transform;
};

class RendererBoundsDrawer final : public Component {
public:
    /// While its object is selected: keeps and draws the renderer's world bounds.
    void DrawGizmosSelected();

    Ref<Platform::Renderer> Renderer;
    Platform::Color Color = Platform::Color::Cyan;
    Platform::Bounds Bounds; ///< As last drawn.
};

/// A mesh that the editor shows; it does nothing in the game.
class MeshEditorRenderer final : public Component {
public:
    Asset<Platform::Mesh> mesh;
    Ref<MeshRenderer> meshFilter; ///< The renderer that holds the mesh.
    Asset<Material> material;
    bool DrawWhenPlaying = false;
};

/// Marks an object for the editor's template placement tool.
class PrefabPlacer : public Component {};
/// Marks an object for the editor's tree placement tool.
class InstancedTreePlacer final : public PrefabPlacer {};
/// Marks the shadows of instanced trees.
class InstancedTreeShadows final : public Component {};

} // namespace Orvo::Velmora
