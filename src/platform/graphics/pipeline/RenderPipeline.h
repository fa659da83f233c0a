// Draws every enabled camera, each through the renderer that the pipeline settings give it.
#pragma once

#include "platform/graphics/pipeline/CameraRenderer.h"

namespace Platform {

class ReflectionProbe;
struct RenderScene;

class RenderPipeline {
public:
    explicit RenderPipeline(Graphics& graphics) : m_graphics(graphics) {}

    void Render();
    /// Answers the reflection probes' drawings that are due without drawing them, for frames that are not drawn.
    static void PassOverProbes(RenderScene& scene);

    /// Made on first use, and again after its data has been marked dirty.
    CameraRenderer& RendererFor(const Camera& camera);

private:
    struct BuiltRenderer {
        Asset<CameraRendererData> Data;
        int Version = 0;
        std::unique_ptr<CameraRenderer> Renderer;
    };

    void RenderProbes();
    void RenderProbeFace(ReflectionProbe& probe, RenderTexture& cube, int face);
    void RenderStack(Camera& base);
    void RenderCamera(CameraRenderer& renderer, RenderingData data);
    CameraData Describe(const Camera& base, Camera& camera) const;

    Graphics& m_graphics;
    std::vector<BuiltRenderer> m_renderers;
    CullingResults m_culling;
    // Of the frame being drawn, kept to reuse their storage.
    std::vector<Ref<Camera>> m_cameras;
    std::vector<Camera*> m_stack;
    std::vector<Ref<ReflectionProbe>> m_probes;
};

} // namespace Platform
