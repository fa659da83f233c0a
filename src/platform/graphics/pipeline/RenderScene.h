// Everything that there is to draw: the enabled components, and what was queued for this frame.
#pragma once

#include "platform/graphics/Graphics.h"

namespace Platform {

class Environment;
class Light;
class LodGroup;
class ReflectionProbe;
class Renderer;

struct RenderScene {
    struct InstancedDraw {
        Asset<Platform::Mesh> Mesh;
        Asset<Platform::Material> Material;
        ShaderValues Values;
        InstancedDrawOptions Options;
        std::vector<MeshInstance> Instances;
        Platform::Bounds Bounds;
    };

    struct DebugLine {
        Vec3 From;
        Vec3 To;
        uint32_t Color = 0;
        float Until = 0.0f; ///< Game time.
    };

    /// For a component's OnEnable and OnDisable.
    template<class T>
    static void Join(std::vector<T*> RenderScene::* list, T* component) {
        (Graphics::Get().Scene().*list).push_back(component);
    }
    template<class T>
    static void Leave(std::vector<T*> RenderScene::* list, T* component) {
        if (const Graphics* graphics = Runtime::Find<Graphics>())
            std::erase(graphics->Scene().*list, component);
    }

    // Each in the order of enabling.
    std::vector<Camera*> Cameras;
    std::vector<Renderer*> Renderers;
    std::vector<LodGroup*> LodGroups;
    std::vector<Light*> Lights;
    std::vector<Environment*> Environments;
    std::vector<ReflectionProbe*> ReflectionProbes;

    std::vector<InstancedDraw> InstancedDraws;
    std::vector<DebugLine> DebugLines;
};

} // namespace Platform
