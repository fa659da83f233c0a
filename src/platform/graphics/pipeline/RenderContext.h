// Runs command buffers and draws culled renderers on the device, at once and in the order of asking.
// It holds what lasts from one buffer to the next: the bound target, the globals and the temporary targets.
#pragma once

#include "platform/graphics/Graphics.h"
#include "platform/graphics/pipeline/RenderingData.h"
#include "platform/graphics/pipeline/TargetPool.h"

namespace Platform {

enum class DrawOrder {
    Unsorted,
    Opaque,      ///< By queue and shader, then front to back.
    Transparent, ///< By queue and sorting order, then back to front.
};

struct QueueRange {
    static constexpr QueueRange Opaque() { return {0, Queues::LastOpaque}; }
    static constexpr QueueRange Transparent() { return {Queues::LastOpaque + 1, Queues::Last}; }

    int First = 0;
    int Last = Queues::Last;
};

struct DrawSettings {
    ShaderId Pass = PassNames::Forward; ///< A material that lacks this pass, or has it off, is left out.
    DrawOrder Order = DrawOrder::Unsorted;
    QueueRange Queues;
    LayerMask Layers = LayerMask::All();
    const Material* OverrideMaterial = nullptr;
    int OverridePass = 0;
    StencilState Stencil;
};

/// Keywords that the pipeline sets.
namespace PipelineKeywords {
inline const ShaderId Shadows{"SHADOWS"};
inline const ShaderId Instanced{"INSTANCED"};
inline const ShaderId LinearTarget{"LINEAR_TARGET"};  ///< The bound target holds linear light.
inline const ShaderId LinearSource{"LINEAR_SOURCE"};  ///< The source of the blit does.
inline const ShaderId LinearToSrgb{"LINEAR_TO_SRGB"}; ///< A blit must encode, whatever its source holds.
} // namespace PipelineKeywords

class RenderContext {
public:
    explicit RenderContext(GraphicsDevice& device);

    /// Runs the buffer and empties it.
    void Execute(CommandBuffer& buffer);
    void DrawRenderers(std::span<const DrawItem> items, const DrawSettings& settings);
    void DrawRenderers(const CullingResults& culling, const DrawSettings& settings) {
        DrawRenderers(culling.Visible, settings);
    }

    GraphicsDevice& Device() const { return m_device; }
    ShaderValues& Globals() { return m_globals; }
    TargetPool& Pool() { return m_pool; }
    /// Null for the display. Throws for a temporary that nobody took, and for a texture that cannot be drawn into.
    Asset<RenderTexture> Resolve(const RenderTargetId& target) const;

    // For the pipeline.
    /// Tells what RenderTargetId::CameraTarget means as a colour, and whose depth buffer it means as a depth.
    void SetCameraTargets(Asset<RenderTexture> target, RenderTargetId activeColor);
    bool HasDrawnToDisplay() const { return m_drewToDisplay; }
    FrameStatistics EndFrame();

private:
    struct SortedItem {
        const DrawItem* Item;
        const Material* DrawnWith;
        const ShaderPass* Pass;
        ShaderVariant Variant;
    };

    void Run(const Commands::GetTemporary& command);
    void Run(const Commands::ReleaseTemporary& command);
    void Run(const Commands::SetTarget& command);
    void Run(const Commands::Clear& command);
    void Run(const Commands::SetViewport& command);
    void Run(const Commands::SetScissor& command);
    void Run(const Commands::SetViewProjection& command);
    void Run(const Commands::SetGlobal& command);
    void Run(const Commands::SetGlobalTarget& command);
    void Run(const Commands::SetKeyword& command);
    void Run(const Commands::Blit& command);
    void Run(const Commands::DrawMesh& command);
    void Run(const Commands::Mark& command);

    Asset<Texture> ResolveSource(const RenderTargetId& source) const;
    void Bind(Asset<RenderTexture> color, Asset<RenderTexture> depthOwner, LoadAction load);
    void Sort(DrawOrder order);
    ValueLayers LayersOf(const DrawItem& item, const Material& material) const;
    ShaderVariant VariantOf(const DrawItem& item, const Material& material, const ShaderPass& pass) const;
    DrawCall CallOf(const SortedItem& sorted) const;
    void DrawPasses(const DrawItem& item, int pass, bool coversTarget);
    void Submit(const DrawCall& call);

    GraphicsDevice& m_device;
    ShaderValues m_globals;
    KeywordSet m_keywords;
    TargetPool m_pool;
    std::vector<std::pair<ShaderId, Asset<RenderTexture>>> m_temporaries;
    Asset<RenderTexture> m_cameraTarget;
    RenderTargetId m_cameraColor;
    Asset<RenderTexture> m_boundColor;
    Asset<RenderTexture> m_boundDepthOwner;
    Asset<Mesh> m_fullScreen = Mesh::FullScreen();
    Asset<Material> m_copyMaterial;
    ShaderValues m_blitValues;
    std::vector<SortedItem> m_sorted;
    std::pair<const ShaderPass*, ShaderVariant> m_lastProgram;
    FrameStatistics m_statistics;
    bool m_drewToDisplay = false;
};

} // namespace Platform
