/*
 * Runs each frame's drawing in the order of its phases: the clock starts at Input, the display
 * size is followed at Loading, cameras are drawn at Cameras, the overlay at Interface, and Present
 * shows the result and records it. Between frames the scene gathers instanced draws and debug
 * lines, which the pipeline can read and Present then prunes. Suspension or a device that draws
 * nothing skips the drawing but not this pruning.
 */
#include "platform/graphics/Graphics.h"

#include "platform/assets/AssetStore.h"
#include "platform/graphics/device/RecordingDevice.h"
#include "platform/graphics/pipeline/PipelineSettings.h"
#include "platform/graphics/pipeline/RenderPipeline.h"
#include "platform/graphics/pipeline/RenderScene.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace Platform {

Graphics::Graphics() : Graphics(std::make_unique<NullDevice>()) {}

// The pipeline is handed this service half made. Device, scene and context are declared before it
// and exist by then, but the settings, display size and timings come after, so its constructor
// must not use them.
Graphics::Graphics(std::unique_ptr<GraphicsDevice> device)
    : m_device(std::move(device)),
      m_scene(std::make_unique<RenderScene>()),
      m_context(std::make_unique<RenderContext>(*m_device)),
      m_pipeline(std::make_unique<RenderPipeline>(*this)),
      m_displaySize(m_device->DisplaySize()) {}

Graphics::~Graphics() = default;

ShaderValues& Graphics::Globals() {
    return Get().m_context->Globals();
}

void Graphics::DrawInstanced(Asset<Mesh> mesh, Asset<Material> material, std::span<const Mat4> placements,
                             const ShaderValues& values, const InstancedDrawOptions& options) {
    static const ShaderId colorId{"_Color"};
    // The bounds below start from the first placement, so there must be one.
    if (placements.empty() || !Get().m_device->Draws())
        return;
    const auto* colors = std::get_if<std::vector<Vec4>>(values.Find(colorId));
    RenderScene::InstancedDraw draw{std::move(mesh), std::move(material), values, options};
    draw.Bounds = draw.Mesh->LocalBounds().Transformed(placements.front());
    draw.Instances.reserve(placements.size());
    for (size_t i = 0; i < placements.size(); ++i) {
        // An instance past the end of the colours is white: with three placements and two colours,
        // the third is untinted.
        draw.Instances.push_back({placements[i], colors && i < colors->size() ? (*colors)[i] : Vec4(1.0f)});
        draw.Bounds.Encapsulate(draw.Mesh->LocalBounds().Transformed(placements[i]));
    }
    Get().m_scene->InstancedDraws.push_back(std::move(draw));
}

PipelineSettings& Graphics::Settings() {
    // Setting an empty asset brings the default back at the next call.
    if (!m_settings)
        m_settings = Assets().Load<PipelineSettings>(PipelineSettings::Address);
    return *m_settings;
}

void Graphics::SetSettings(Asset<PipelineSettings> settings) {
    m_settings = std::move(settings);
}

int Graphics::LatestFrameTimings(std::span<FrameTiming> timings) const {
    // Adding the ring's size before subtracting keeps the unsigned index from wrapping below zero:
    // with the newest at 1 of 120, i = 3 reads slot 118.
    const size_t count = std::min(timings.size(), m_timingCount);
    for (size_t i = 0; i < count; ++i)
        timings[i] = m_timings[(m_newestTiming + m_timings.size() - i) % m_timings.size()];
    return static_cast<int>(count);
}

void Graphics::CaptureNextFrame(std::function<void(const Image&)> receive) {
    m_captures.push_back(std::move(receive));
}

void Graphics::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Input) {
        m_frameStart = Stopwatch::now();
    } else if (phase == FramePhase::Loading) {
        // By now the window's events have been read, whichever service was made first.
        FollowDisplaySize();
    } else if (phase == FramePhase::Cameras && IsDrawing()) {
        m_drawingStart = Stopwatch::now();
        m_pipeline->Render();
    } else if (phase == FramePhase::Cameras) {
        RenderPipeline::PassOverProbes(*m_scene); // so that nobody waits for a drawing that cannot come
    } else if (phase == FramePhase::Interface && IsDrawing()) {
        DrawOverlay();
    } else if (phase == FramePhase::Present) {
        Present();
    }
}

void Graphics::FollowDisplaySize() {
    if (const Vec2i size = m_device->DisplaySize(); size != m_displaySize) {
        // Stored before the signal, so that listeners asking for DisplaySize() get the new one.
        m_displaySize = size;
        OnDisplayResized.Raise();
    }
}

void Graphics::DrawOverlay() {
    const Vec2 size = m_displaySize;
    CommandBuffer buffer("Overlay");
    buffer.SetTarget(RenderTargetId::Display());
    // Without a camera on the display, the overlay would otherwise lie over leftover pixels.
    if (!m_context->HasDrawnToDisplay())
        buffer.ClearTarget(Color::Black, true);
    buffer.SetViewProjection(Mat4(1.0f), glm::orthoLH_NO(0.0f, size.x, 0.0f, size.y, -1.0f, 1.0f));
    OnDrawOverlay.Raise(buffer);
    m_context->Execute(buffer);
}

void Graphics::Present() {
    // Done even when nothing is drawn, or a suspended game would pile up draws.
    m_scene->InstancedDraws.clear();
    std::erase_if(m_scene->DebugLines, [](const RenderScene::DebugLine& line) { return line.Until <= Time::Now(); });
    if (!m_captures.empty() && !m_suspended) {
        const Image frame = m_device->Read(nullptr);
        // The list is emptied first, so a receiver may ask for another capture, which then waits
        // for the next frame.
        for (const auto& receive : std::exchange(m_captures, {}))
            receive(frame);
    }
    if (!IsDrawing())
        return;

    // Both timings end at this one moment, before the device presents; its own time counts only
    // through what it returns.
    const auto since = [now = Stopwatch::now()](Stopwatch::time_point start) {
        return std::chrono::duration<double, std::milli>(now - start).count();
    };
    const double waited = m_device->Present();
    m_newestTiming = (m_newestTiming + 1) % m_timings.size();
    m_timings[m_newestTiming] = {since(m_frameStart) + waited, since(m_drawingStart) + waited};
    m_timingCount = std::min(m_timingCount + 1, m_timings.size());
    m_statistics = m_context->EndFrame();
}

} // namespace Platform
