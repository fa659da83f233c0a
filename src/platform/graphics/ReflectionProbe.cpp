/*
 * Turns requests for a probe's cube into one drawing at a time and decides which cube the
 * materials get. Requests are a rising counter: DueDrawing opens a drawing when the counter is
 * ahead of the last finished id, DrawingCube and FaceCamera give it a target and a view, and
 * FinishDrawing closes it and swaps the two cubes. The probe stands in the RenderScene's list only
 * between OnEnable and OnDisable.
 */
#include "platform/graphics/ReflectionProbe.h"

#include "platform/graphics/Camera.h"
#include "platform/graphics/pipeline/RenderScene.h"

namespace Platform {

REFLECT_ENUM(ReflectionProbeMode, Baked, Realtime, Custom);
REFLECT_ENUM(ReflectionProbeRefreshMode, OnAwake, EveryFrame, ViaScripting);
REFLECT_ENUM(ReflectionProbeTimeSlicingMode, AllFacesAtOnce, IndividualFaces, NoTimeSlicing);
REFLECT_ENUM(ReflectionProbeClearFlags, Skybox, SolidColor);
REFLECT(ReflectionProbe, Component) {
    FIELD(Size);
    FIELD(Center);
    FIELD(Resolution);
    FIELD(Hdr);
    FIELD(Mode);
    FIELD(RefreshMode);
    FIELD(TimeSlicingMode);
    FIELD(ClearFlags);
    FIELD(BackgroundColor);
    FIELD(CullingMask);
    FIELD(NearClipPlane);
    FIELD(FarClipPlane);
    FIELD(BoxProjection);
    FIELD(Importance);
    FIELD(Intensity);
    FIELD(BakedTexture);
    FIELD(CustomBakedTexture);
}

namespace {

const ShaderId ProbeCubeId{"_ProbeCube"};
const ShaderId ProbeBoxMinId{"_ProbeBoxMin"};
const ShaderId ProbeBoxMaxId{"_ProbeBoxMax"};
const ShaderId ProbePositionId{"_ProbePosition"};

} // namespace

// A camera on each face sees the world's directions where the cube is read with (x, y, -z): each is a proper rotation,
// so that faces keep their winding.
const std::array<CubeFace, 6> CubeFaces{{
    {{1, 0, 0}, {0, -1, 0}},
    {{-1, 0, 0}, {0, -1, 0}},
    {{0, 1, 0}, {0, 0, -1}},
    {{0, -1, 0}, {0, 0, 1}},
    {{0, 0, -1}, {0, -1, 0}},
    {{0, 0, 1}, {0, -1, 0}},
}};

void ReflectionProbe::OnEnable() {
    RenderScene::Join(&RenderScene::ReflectionProbes, this);
}

void ReflectionProbe::OnDisable() {
    RenderScene::Leave(&RenderScene::ReflectionProbes, this);
}

void ReflectionProbe::OnDestroy() {
    if (m_camera)
        m_camera->Owner().Destroy();
}

// Requests made before a drawing starts share it: two calls give ids 1 and 2, one drawing with id
// 2 follows, and both then count as finished.
int ReflectionProbe::RenderProbe() {
    return ++m_requested;
}

Asset<Texture> ReflectionProbe::ShownTexture() const {
    switch (Mode) {
    case ReflectionProbeMode::Realtime: return m_front;
    case ReflectionProbeMode::Baked: return BakedTexture;
    case ReflectionProbeMode::Custom: return CustomBakedTexture;
    }
    return nullptr;
}

ReflectionProbe::Drawing* ReflectionProbe::DueDrawing() {
    if (m_drawing)
        return &*m_drawing;
    if (Mode == ReflectionProbeMode::Realtime) {
        // A request that is already waiting serves as the next drawing, so no further id is made
        // for it.
        if (RefreshMode == ReflectionProbeRefreshMode::EveryFrame && m_requested == m_finished)
            ++m_requested;
        // The flag is set the first time this mode gets here and stays set, so enabling the probe
        // again asks for nothing more.
        if (RefreshMode == ReflectionProbeRefreshMode::OnAwake && !std::exchange(m_awakeDrawn, true))
            ++m_requested;
    }
    if (m_requested == m_finished)
        return nullptr;
    // What is asked for meanwhile is drawn next.
    m_drawing = Drawing{m_requested};
    return &*m_drawing;
}

RenderTexture& ReflectionProbe::DrawingCube(const RenderTextureDescriptor& descriptor) {
    // After a swap this is the former front cube, reused while its descriptor matches. The first
    // swap leaves it empty, so the second drawing makes the second cube.
    if (!m_back || m_back->Descriptor() != descriptor) {
        m_back = MakeAsset<RenderTexture>(descriptor);
        m_back->Rename(ObjectName() + " probe");
        m_back->Filter = FilterMode::Trilinear;
    }
    return *m_back;
}

void ReflectionProbe::FinishDrawing(bool drawn) {
    if (!m_drawing)
        return;
    m_finished = std::max(m_finished, m_drawing->Id);
    m_drawing.reset();
    if (drawn && m_back)
        std::swap(m_front, m_back);
}

Camera& ReflectionProbe::FaceCamera() {
    if (!m_camera) {
        const Ref<SceneObject> object = SceneObject::Create(ObjectName() + " probe camera", &Owner());
        // Drawn by the probe alone, never among the scene's cameras.
        m_camera = object->AddComponent<Camera>([](Camera& camera) { camera.SetEnabled(false); });
    }
    Camera& camera = *m_camera;
    // Six square views of 90 degrees cover all directions without gaps or overlap.
    camera.FieldOfView = 90.0f;
    camera.FixedAspect = 1.0f;
    camera.Near = NearClipPlane;
    // Keeps the depth range from being empty: near 5 and far 2 give a far plane at 5.01.
    camera.Far = std::max(FarClipPlane, NearClipPlane + 0.01f);
    // The member ClearFlags hides the enum of that name here, hence the qualified names.
    camera.Clear = ClearFlags == ReflectionProbeClearFlags::Skybox ? Platform::ClearFlags::Skybox
                                                                   : Platform::ClearFlags::SolidColor;
    camera.Background = BackgroundColor;
    camera.CullingMask = CullingMask;
    camera.AllowHdr = Hdr;
    camera.AllowMsaa = false;
    camera.RenderShadows = false;
    camera.PostProcessing = false;
    camera.RequiresDepthTexture = false;
    camera.RequiresOpaqueTexture = false;
    return camera;
}

const ShaderValues& ReflectionProbe::Values() {
    const Asset<Platform::Texture> cube = ShownTexture();
    const Bounds box = WorldBounds();
    // A texture that is not a cube counts as none.
    m_values.SetTexture(ProbeCubeId, cube && cube->Dimension() == TextureDimension::Cube ? cube : nullptr);
    // The fourth components carry the scalars: a default probe at the origin gives (-5, -5, -5, 1)
    // here and (5, 5, 5, 0) for the maximum.
    m_values.SetVector(ProbeBoxMinId, {box.Min(), Intensity});
    m_values.SetVector(ProbeBoxMaxId, {box.Max(), BoxProjection ? 1.0f : 0.0f});
    m_values.SetVector(ProbePositionId,
                       {GetTransform().Position(), cube && HoldsLinearLight(cube->Format()) ? 1.0f : 0.0f});
    return m_values;
}

} // namespace Platform
