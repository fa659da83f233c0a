// The graphics service: it owns the device and the pipeline, and draws the cameras and then the overlay each frame.
//
// Its device draws nothing unless the application, or a test, gives it another before first use:
//     Runtime::Install<Graphics>(OpenWindow({.Title = "Game"}));
#pragma once

#include "platform/graphics/CommandBuffer.h"
#include "platform/graphics/device/GraphicsDevice.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Runtime.h"

#include <array>
#include <chrono>

namespace Platform {

class Camera;
class PipelineSettings;
class RenderContext;
class RenderPipeline;
struct RenderScene;

/// In milliseconds.
struct FrameTiming {
    double CpuFrameTime = 0.0; ///< From the start of the frame until it was shown.
    double GpuFrameTime = 0.0; ///< The time that drawing it took.
};

struct FrameStatistics {
    int Draws = 0;
    int Triangles = 0;
    int ShaderChanges = 0;
};

struct InstancedDrawOptions {
    int SubMesh = 0;
    int Layer = 0;
    Ref<Camera> OnlyFor; ///< None for every camera.
    bool CastShadows = false;
    bool ReceiveShadows = false;
};

class Graphics final : public Service {
public:
    Graphics();
    explicit Graphics(std::unique_ptr<GraphicsDevice> device);
    ~Graphics() override;

    static Graphics& Get() { return Runtime::Use<Graphics>(); }
    /// False before a graphics service is made, or where its device draws nothing: what only feeds the picture, as
    /// the in-between poses of bodies or the draws of a frame, then has no use. Asking makes no service.
    static bool SomethingDraws() {
        const Graphics* graphics = Runtime::Find<Graphics>();
        return graphics && graphics->Device().Draws();
    }
    /// In pixels. It changes only at the start of a frame.
    static Vec2i DisplaySize() { return Get().m_displaySize; }
    /// From the window's coordinates, in which the pointer moves, to pixels.
    static float PixelsPerPoint() { return Get().m_device->PixelsPerPoint(); }
    static const GraphicsDeviceInfo& Info() { return Get().m_device->Info(); }
    /// The values that every shader can read.
    static ShaderValues& Globals();

    /// Draws a mesh once for each matrix, in this frame only. The array "_Color" of `values` tints each instance.
    static void DrawInstanced(Asset<Mesh> mesh, Asset<Material> material, std::span<const Mat4> placements,
                              const ShaderValues& values = {}, const InstancedDrawOptions& options = {});

    /// "settings/pipeline" until others are set.
    PipelineSettings& Settings();
    /// None until settings are loaded or set: asking loads nothing.
    const PipelineSettings* LoadedSettings() const { return m_settings.Get(); }
    void SetSettings(Asset<PipelineSettings> settings);

    /// Copies the latest timings, the newest first, and tells how many there were.
    int LatestFrameTimings(std::span<FrameTiming> timings) const;
    const FrameStatistics& LastFrameStatistics() const { return m_statistics; }

    /// While this is set, frames run without being drawn and the window keeps its last picture.
    void SetSuspended(bool suspended) { m_suspended = suspended; }

    /// Calls back with the next frame as it is shown, overlay included.
    void CaptureNextFrame(std::function<void(const Image&)> receive);

    GraphicsDevice& Device() const { return *m_device; }
    RenderContext& Context() const { return *m_context; }
    RenderScene& Scene() const { return *m_scene; }
    RenderPipeline& Pipeline() const { return *m_pipeline; }

    void OnPhase(FramePhase phase) override;

    Signal<> OnDisplayResized;
    /// Before each camera is drawn, while its settings may still change what it draws.
    Signal<Camera&> OnBeginCameraRendering;
    /// While each camera is drawn, after its transparent objects.
    Signal<CommandBuffer&, Camera&> OnRenderObjects;
    /// After each camera, also one that drew nothing.
    Signal<RenderContext&, Camera&> OnEndCameraRendering;
    /// After all cameras. The display is bound, and positions are pixels from its bottom left corner.
    Signal<CommandBuffer&> OnDrawOverlay;

private:
    using Stopwatch = std::chrono::steady_clock;

    bool IsDrawing() const { return !m_suspended && m_device->Draws(); }
    void FollowDisplaySize();
    void DrawOverlay();
    void Present();

    std::unique_ptr<GraphicsDevice> m_device;
    std::unique_ptr<RenderScene> m_scene;
    std::unique_ptr<RenderContext> m_context;
    std::unique_ptr<RenderPipeline> m_pipeline;
    Asset<PipelineSettings> m_settings;
    Vec2i m_displaySize;
    bool m_suspended = false;
    std::vector<std::function<void(const Image&)>> m_captures;
    /// The newest first; a ring, so that a frame's timing takes no memory of its own.
    std::array<FrameTiming, 120> m_timings{};
    size_t m_newestTiming = 0;
    size_t m_timingCount = 0;
    FrameStatistics m_statistics;
    Stopwatch::time_point m_frameStart = Stopwatch::now();
    Stopwatch::time_point m_drawingStart = Stopwatch::now();
};

} // namespace Platform
