/*
 * Draws a frame: first the reflection probes that are due, then the active base cameras sorted by
 * Depth, each followed by the overlays stacked on it. Probes and cameras meet in RenderCamera,
 * which runs lights, setup, culling and passes in a fixed order. Renderers are built on demand and
 * kept in m_renderers, while the one m_culling is refilled for each camera in turn. An exception
 * from a camera's stack or a probe's drawing is logged, and the frame goes on with the next.
 */
#include "platform/graphics/pipeline/RenderPipeline.h"

#include "platform/graphics/ReflectionProbe.h"
#include "platform/graphics/pipeline/Culling.h"
#include "platform/graphics/pipeline/PipelineSettings.h"
#include "platform/graphics/pipeline/RenderContext.h"
#include "platform/graphics/pipeline/RenderScene.h"
#include "platform/math/InsertionSort.h"

namespace Platform {

REFLECT_ENUM(Downsampling, None, Half, Quarter);
REFLECT_ENUM(ShadowQuality, Disable, All);
// Lists the stored settings alone; Shadows() is derived from MainLightShadows and needs no entry.
REFLECT(PipelineSettings, DataAsset) {
    FIELD(Renderers);
    FIELD(Hdr);
    FIELD(RenderScale);
    FIELD(LodBias);
    FIELD(RequiresDepthTexture);
    FIELD(RequiresOpaqueTexture);
    FIELD(OpaqueDownsampling);
    FIELD(MainLightShadows);
    FIELD(AdditionalLightShadows);
    FIELD(ShadowDistance);
    FIELD(ShadowMapSize);
    FIELD(PlanarReflections);
    FIELD(ParticleEmission);
    FIELD(RealtimeReflectionProbes);
}

void RenderPipeline::Render() {
    RenderProbes();
    const std::vector<Camera*>& enabled = m_graphics.Scene().Cameras;
    // Handles, because those who hear of one camera's end may destroy another. The list keeps its storage.
    std::vector<Ref<Camera>>& cameras = m_cameras;
    cameras.assign(enabled.begin(), enabled.end());
    InsertionSort(cameras, [](const Ref<Camera>& camera) { return camera->Depth; });
    for (const Ref<Camera>& camera : cameras) {
        // Tested at each turn, since listeners of an earlier camera may have destroyed this one or
        // switched it off. Overlays are skipped, as RenderStack draws them with their base.
        if (!camera || !camera->IsActiveAndEnabled() || camera->Kind != CameraKind::Base)
            continue;
        try {
            RenderStack(*camera);
        } catch (const std::exception& error) {
            Log::Error("{}: {}", camera ? camera->Describe() : "A camera", error.what());
            m_renderers.clear(); // Their queues may be half built.
        }
    }
    cameras.clear();
}

// Closes each due drawing with the same false that a failure gives, without drawing a face.
void RenderPipeline::PassOverProbes(RenderScene& scene) {
    for (ReflectionProbe* probe : scene.ReflectionProbes)
        if (probe->DueDrawing())
            probe->FinishDrawing(false);
}

// The probe's Drawing carries progress from frame to frame. Starting at face 0, IndividualFaces
// draws one face a frame and finishes in the sixth; AllFacesAtOnce draws all six in one frame and
// makes the mipmaps in the next; any other mode does everything in one frame.
void RenderPipeline::RenderProbes() {
    RenderScene& scene = m_graphics.Scene();
    if (scene.ReflectionProbes.empty()) // nor are the settings needed, which name the renderers
        return;
    if (!m_graphics.Settings().RealtimeReflectionProbes) {
        PassOverProbes(scene);
        return;
    }
    const GraphicsDeviceInfo& device = m_graphics.Device().Info();
    // Handles, because a probe may go with the scene that a camera's listeners change. The list keeps its storage.
    std::vector<Ref<ReflectionProbe>>& probes = m_probes;
    probes.assign(scene.ReflectionProbes.begin(), scene.ReflectionProbes.end());
    for (const Ref<ReflectionProbe>& probe : probes) {
        ReflectionProbe::Drawing* drawing = probe ? probe->DueDrawing() : nullptr;
        if (!drawing)
            continue;
        try {
            // A Resolution of 0 or less still gives faces of one pixel.
            const int size = std::clamp(probe->Resolution, 1, device.MaxTextureSize);
            const bool hdr = probe->Hdr && m_graphics.Settings().Hdr && device.FloatTargets;
            RenderTextureDescriptor descriptor{size, size, hdr ? TextureFormat::DefaultHdr : TextureFormat::Default};
            descriptor.Dimension = TextureDimension::Cube;
            descriptor.Mipmaps = true;
            RenderTexture& cube = probe->DrawingCube(descriptor);
            using enum ReflectionProbeTimeSlicingMode;
            const int faces = probe->TimeSlicingMode == IndividualFaces ? 1 : 6;
            if (drawing->NextFace == 6 && !drawing->Levels) {
                drawing->Levels = true; // all faces were drawn in an earlier frame
            } else {
                for (int face = 0; face < faces && drawing->NextFace < 6; ++face)
                    RenderProbeFace(*probe, cube, drawing->NextFace++);
                drawing->Levels = drawing->NextFace == 6 && probe->TimeSlicingMode != AllFacesAtOnce;
            }
            if (drawing->Levels) {
                // The smaller levels are made from the faces, so this waits until all six are
                // drawn.
                m_graphics.Device().GenerateMipmaps(cube);
                probe->FinishDrawing(true);
            }
        } catch (const std::exception& error) {
            Log::Error("{}: {}", probe->Describe(), error.what());
            probe->FinishDrawing(false);
            m_renderers.clear(); // their queues may be half built
        }
    }
    probes.clear();
}

// Draws into a flat pooled target of the cube's size and format, then copies that to the face. The
// probe supplies only the position; the rotation comes from CubeFaces, so turning the probe does
// not turn its cube. The face camera acts as its own base, and the two events of RenderStack are
// not raised.
void RenderPipeline::RenderProbeFace(ReflectionProbe& probe, RenderTexture& cube, int face) {
    Camera& camera = probe.FaceCamera();
    camera.GetTransform().SetPose(probe.GetTransform().Position(),
                                  Math::LookRotation(CubeFaces.at(static_cast<size_t>(face)).Forward,
                                                     CubeFaces.at(static_cast<size_t>(face)).Up));
    const RenderTextureDescriptor descriptor{cube.Width(), cube.Height(), cube.Format(), 16};
    const Asset<RenderTexture> target = m_graphics.Context().Pool().Take(descriptor);
    camera.TargetTexture = target;
    RenderingData data{.Culling = &m_culling, .Settings = &m_graphics.Settings()};
    data.Camera = Describe(camera, camera);
    RenderCamera(RendererFor(camera), data);
    // The camera must let go, or its handle would keep the target from the pool; the local handle
    // lasts through the copy.
    camera.TargetTexture = nullptr;
    m_graphics.Device().CopyToCube(*target, cube, face);
}

// Cameras that name the same data share one renderer. A changed Version builds a new one in its
// place, so the returned reference must not be kept beyond the current drawing. An index outside
// Renderers throws, and the handlers in Render and RenderProbes log it.
CameraRenderer& RenderPipeline::RendererFor(const Camera& camera) {
    const Asset<CameraRendererData>& data =
        m_graphics.Settings().Renderers.at(static_cast<size_t>(camera.RendererIndex));
    auto built = std::ranges::find(m_renderers, data, &BuiltRenderer::Data);
    if (built == m_renderers.end())
        built = m_renderers.insert(built, {data});
    if (!built->Renderer || built->Version != data->Version())
        *built = {data, data->Version(), data->Create()};
    return *built->Renderer;
}

void RenderPipeline::RenderStack(Camera& base) {
    m_graphics.OnBeginCameraRendering.Raise(base);
    if (!base.IsActiveAndEnabled()) // those who heard of it may have switched it off
        return;
    // Looked up after the event, so settings changed by a listener already count for this camera.
    CameraRenderer& renderer = RendererFor(base);
    std::vector<Camera*>& stack = m_stack;
    stack.assign(1, &base);
    // Overlays that are gone, switched off or of another kind are passed over silently. A renderer
    // without stacking draws the base alone.
    for (const Ref<Camera>& overlay : base.Stack)
        if (renderer.SupportsCameraStacking && overlay && overlay->IsActiveAndEnabled() &&
            overlay->Kind == CameraKind::Overlay)
            stack.push_back(overlay.Get());

    RenderingData data{.Culling = &m_culling, .Settings = &m_graphics.Settings()};
    // Settled before the first camera is drawn, so the base already knows of post-processing that
    // only an overlay asks for.
    data.StackPostProcesses = std::ranges::any_of(stack, &Camera::PostProcessing);
    for (Camera* camera : stack) {
        data.Camera = Describe(base, *camera);
        // A base without overlays is both first and last.
        data.Camera.IsLastInStack = camera == stack.back();
        RenderCamera(renderer, data);
        m_graphics.OnEndCameraRendering.Raise(m_graphics.Context(), *camera);
    }
}

// The data is a copy, so what the renderer changes in it stays with this camera. The culling
// results are not copied: data.Culling points to m_culling, which the next camera overwrites.
void RenderPipeline::RenderCamera(CameraRenderer& renderer, RenderingData data) {
    RenderContext& context = m_graphics.Context();
    CullingParameters culling;
    renderer.SetupCullingParameters(culling, data.Camera);
    FindLights(m_graphics.Scene(), data.Camera, culling, *data.Settings, m_culling);
    // Setup may widen the projection, so what is visible is only known after it.
    renderer.Setup(context, data);
    Cull(m_graphics.Scene(), data.Camera, *data.Settings, m_culling);
    renderer.SetupLights(context, data);
    renderer.Execute(context, data);
}

// The base decides where the picture goes: target, pixel rectangle, HDR and antialiasing. The
// camera itself decides what is seen: matrices, post-processing, captures and shadows. An
// overlay's own TargetTexture therefore has no effect here.
CameraData RenderPipeline::Describe(const Camera& base, Camera& camera) const {
    const PipelineSettings& settings = m_graphics.Settings();
    CameraData data{.Camera = &camera, .Kind = camera.Kind, .TargetTexture = base.TargetTexture};
    data.PixelRect = base.PixelRect();
    data.PixelWidth = std::max(base.PixelWidth(), 1);
    data.PixelHeight = std::max(base.PixelHeight(), 1);
    data.AspectRatio = base.Aspect();
    data.IsDefaultViewport = base.Viewport == Rect{0.0f, 0.0f, 1.0f, 1.0f};
    data.View = camera.ViewMatrix();
    data.Projection = camera.ProjectionMatrix();

    data.IsHdr = base.AllowHdr && settings.Hdr && m_graphics.Device().Info().FloatTargets;
    if (base.TargetTexture) {
        // A texture is drawn at its own size and format; the RenderScale setting applies to the
        // display alone.
        data.TargetDescriptor = base.TargetTexture->Descriptor();
    } else {
        data.RenderScale = settings.RenderScale;
        // At a scale of 0.5, 1919 pixels become 959, and a single pixel floors to 0 and is raised
        // to 1.
        const auto scaled = [&](int pixels) { return std::max(Math::FloorToInt(pixels * settings.RenderScale), 1); };
        data.TargetDescriptor = {scaled(data.PixelWidth), scaled(data.PixelHeight),
                                 data.IsHdr ? TextureFormat::DefaultHdr : TextureFormat::Default, 32};
    }

    const bool isBase = &camera == &base;
    data.PostProcessing = camera.PostProcessing;
    data.AntialiasingMode = base.AntialiasingMode;
    // A camera's own choice, once set, beats the settings in both directions. Overlays do not
    // request these textures.
    data.RequiresDepthTexture = isBase && camera.RequiresDepthTexture.value_or(settings.RequiresDepthTexture);
    data.RequiresOpaqueTexture = isBase && camera.RequiresOpaqueTexture.value_or(settings.RequiresOpaqueTexture);
    data.HasCaptureActions = !camera.CaptureActions.IsEmpty();
    const bool shadows = camera.RenderShadows && (settings.MainLightShadows || settings.AdditionalLightShadows);
    // Zero stands for no shadows. A ShadowDistance of 70 with a Far of 50 gives 50, since the
    // camera sees nothing beyond Far.
    data.MaxShadowDistance = shadows ? std::min(settings.ShadowDistance, camera.Far) : 0.0f;
    return data;
}

} // namespace Platform
