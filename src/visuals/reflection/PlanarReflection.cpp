/*
 * Runs one chain in the late frame: copy the player's camera, fit the render target, mirror the
 * pose, derive the matrix, hand the values to the shaders. Later steps read what earlier ones left
 * in ReflectionCamera and ReflectionTexture, so the order is fixed. Two render callbacks bracket
 * the drawing of that camera to swap the shadow quality. Disabling, destroying or switching the
 * setting off all end in ReleaseRenderTarget, which also takes the texture from the shaders.
 */
#include "visuals/reflection/PlanarReflection.h"

#include "platform/graphics/Graphics.h"
#include "platform/graphics/pipeline/RenderContext.h"
#include "render/camera/views/PlayerCameraController.h"
#include "render/pipeline/CameraResolutionScaler.h"
#include "vehicle/Vehicle.h"
#include "visuals/vehicle/CarVehiclePlaneProvider.h"

namespace Orvo::Velmora {

REFLECT(PlanarReflection, AsphaltReflection) {
    FIELD(Renderers);
    FIELD(PlaneTransform);
    FIELD(CullingMask);
    FIELD(RenderResolutionScale);
    FIELD(DepthBufferSize);
    FIELD(ReflectionShadowsQuality);
    FIELD(IsGlobal);
    FIELD(ReflectionTextureParamName);
    FIELD(ReflectionViewProjectionParmName);
    FIELD(ReflectionCameraPositionParamName);
    FIELD(ReflectionPlaneNormalParamName);
}

// An OnEnable that ran before this found no camera object to switch on, so the last step here
// matches the object to the component's state.
void PlanarReflection::OnStart() {
    ReflectionCameraGo = SceneObject::Create("ReflectionCamera_" + Owner().Name(), &Owner());
    ReflectionCameraGo->SetLayer(Owner().GetLayer());
    ReflectionCamera = ReflectionCameraGo->AddComponent<Camera>();
    SetupCamera();
    ReflectionCameraGo->SetActive(IsActiveAndEnabled());
}

void PlanarReflection::OnEnable() {
    if (ReflectionCameraGo)
        ReflectionCameraGo->SetActive(true);
    // The flag lets each handler be added once, however often enabling is repeated; OnDisable
    // removes them only if they were added.
    if (!std::exchange(m_registered, true)) {
        Graphics::Get().OnBeginCameraRendering.Add(this, &PlanarReflection::InternalOnPreRender);
        Graphics::Get().OnEndCameraRendering.Add(this, &PlanarReflection::InternalOnPostRender);
    }
}

void PlanarReflection::OnDisable() {
    if (std::exchange(m_registered, false)) {
        Graphics::Get().OnBeginCameraRendering.Remove(this, &PlanarReflection::InternalOnPreRender);
        Graphics::Get().OnEndCameraRendering.Remove(this, &PlanarReflection::InternalOnPostRender);
    }
    if (ReflectionCameraGo)
        ReflectionCameraGo->SetActive(false);
    ReleaseRenderTarget();
}

void PlanarReflection::OnDestroy() {
    ReleaseRenderTarget();
}

void PlanarReflection::OnLateFrame() {
    const Ref<Camera> player = PlayerCameraController::Main();
    if (!player || !ReflectionCamera)
        return;
    // Read anew in each late frame, so the setting can change during play: turning it on again
    // reactivates the camera and takes a new target in the same pass.
    if (!Graphics::Get().Settings().PlanarReflections) {
        ReflectionCameraGo->SetActive(false);
        ReleaseRenderTarget();
        return;
    }
    ReflectionCameraGo->SetActive(true);
    // UpdateCamera overwrites the pose with the player's, so ReflectCamera has to follow it, and
    // the matrix has to follow ReflectCamera; taken earlier, it would describe the unmirrored
    // view.
    UpdateCamera(*player);
    UpdateRenderTexture(*player);
    ReflectCamera(*player);
    UpdateReflectionMatrix();
    UpdateMaterialParameters();
}

void PlanarReflection::SetupCamera() {
    Camera& camera = *ReflectionCamera;
    camera.Clear = ClearFlags::Skybox;
    camera.Background = Color(0.0f, 0.0f, 0.0f, 0.0f);
    camera.CullingMask = CullingMask;
    const Ref<Camera> player = PlayerCameraController::Main();
    // One below the player's depth, for instance -1 beside a player at 0, so that the reflection
    // is drawn first. UpdateCamera sets it again, so the fallback matters only until there is a
    // player camera.
    camera.Depth = player ? player->Depth - 1.0f : -1.0f;
    camera.RequiresDepthTexture = true;
    camera.RendererIndex = 0; // the forward renderer
    camera.AllowMsaa = false;
    camera.AllowHdr = false;
    camera.PostProcessing = false;
}

void PlanarReflection::UpdateCamera(Camera& player) {
    Camera& camera = *ReflectionCamera;
    // Its own way of drawing outlasts the copy of the player camera's lens, placement and target.
    const ClearFlags clear = camera.Clear;
    const Color background = camera.Background;
    const std::optional<bool> depthTexture = camera.RequiresDepthTexture;
    const int renderer = camera.RendererIndex;
    const bool msaa = camera.AllowMsaa;
    const bool hdr = camera.AllowHdr;
    const bool postProcessing = camera.PostProcessing;
    const CameraKind kind = camera.Kind;
    camera.CopyFrom(player);
    camera.Clear = clear;
    camera.Background = background;
    camera.RequiresDepthTexture = depthTexture;
    camera.RendererIndex = renderer;
    camera.AllowMsaa = msaa;
    camera.AllowHdr = hdr;
    camera.PostProcessing = postProcessing;
    camera.Kind = kind;
    camera.Stack.clear();
    camera.CullingMask = CullingMask;
    camera.Depth = player.Depth - 1.0f;
    // Replaces any target taken from the player. On the first pass this is still none, and
    // UpdateRenderTexture fills it in right after.
    camera.TargetTexture = ReflectionTexture;
}

void PlanarReflection::UpdateRenderTexture(Camera& player) {
    // The components are looked up only when the player's camera changes, which also limits the
    // warning to once per change.
    if (CurrentPlayerCamera != &player) {
        CurrentPlayerCamera = &player;
        ResolutionScaler = player.Owner().GetComponent<CameraResolutionScaler>();
        // The level's scale lives in the camera's target data, which a scaler would otherwise point to.
        m_playerTargetData = ResolutionScaler ? ResolutionScaler->CameraRenderTargetData()
                                              : player.Owner().GetComponent<CameraRenderTargetData>();
        if (!ResolutionScaler)
            Log::Warning("PlanarReflection can't get CameraResolutionScaler from Player Camera");
    }
    // With RenderResolutionScale 0.5, a player scale of 0.8 and a 1920 x 1080 display, the product
    // 0.4 gives a 768 x 432 target. The lower limit of 1 keeps a tiny scale from asking for an
    // empty texture.
    const float scale = RenderResolutionScale * (m_playerTargetData ? m_playerTargetData->Resolution() : 1.0f);
    const Vec2i display = Graphics::DisplaySize();
    const RenderTextureDescriptor descriptor{
        std::max(Math::FloorToInt(scale * static_cast<float>(display.x)), 1),
        std::max(Math::FloorToInt(scale * static_cast<float>(display.y)), 1),
        ReflectionCamera->AllowHdr ? TextureFormat::DefaultHdr : TextureFormat::Default, DepthBufferSize};
    if (ReflectionTexture && ReflectionTexture->Descriptor() == descriptor)
        return;
    // Also clears the texture in the shaders; UpdateMaterialParameters publishes the new one later
    // in the same late frame.
    ReleaseRenderTarget();
    // Render targets have one level only, so trilinear sampling reads that level.
    ReflectionTexture = Graphics::Get().Context().Pool().Take(descriptor, FilterMode::Trilinear);
    ReflectionTexture->Rename(ReflectionCameraGo->Name());
    ReflectionCamera->TargetTexture = ReflectionTexture;
}

void PlanarReflection::ReleaseRenderTarget() {
    if (!ReflectionTexture)
        return;
    if (ReflectionCamera && ReflectionCamera->TargetTexture == ReflectionTexture)
        ReflectionCamera->TargetTexture = nullptr;
    ReflectionTexture = nullptr;
    // The pool lends the texture to others now. With none, the wet road's shader mirrors the sky alone, at the
    // vertices.
    PublishNone();
}

void PlanarReflection::ReflectCamera(const Camera& player) {
    // Without a plane the camera keeps the player's own pose from UpdateCamera.
    if (!PlaneTransform)
        return;
    const Transform& eye = player.GetTransform();
    // The normal must have unit length for the mirroring to hold. With a level plane at height 0,
    // an eye at (3, 2, 5) is 2 away along the normal, so it moves down by 4 to (3, -2, 5); a
    // forward of (0, -0.6, 0.8) becomes (0, 0.6, 0.8).
    const Vec3 normal = PlaneTransform->Up();
    const Vec3 offset = eye.Position() - PlaneTransform->Position();
    const Vec3 position = PlaneTransform->Position() + offset - 2.0f * glm::dot(offset, normal) * normal;
    const Vec3 forward = glm::reflect(eye.Forward(), normal);
    // Forward x right is up: a proper rotation, so faces keep their winding.
    const Vec3 up = glm::cross(forward, eye.Right());
    ReflectionCamera->GetTransform().SetPose(position, Math::LookRotation(forward, up));
}

void PlanarReflection::UpdateReflectionMatrix() {
    // Textures are drawn the same way up as the display, so the projection serves both.
    ReflectionViewProjectionMatrix = ReflectionCamera->ProjectionMatrix() * ReflectionCamera->ViewMatrix();
}

void PlanarReflection::UpdateMaterialParameters() {
    if (IsGlobal) {
        Publish(Graphics::Globals());
        return;
    }
    // Shared materials are written, so other renderers with the same material see these values
    // too.
    for (const Ref<MeshRenderer>& renderer : Renderers) {
        if (renderer && renderer->SharedMaterial())
            Publish(renderer->SharedMaterial()->Values);
    }
}

void PlanarReflection::Publish(ShaderValues& values) const {
    values.SetTexture(ReflectionTextureParamName, ReflectionTexture);
    values.SetMatrix(ReflectionViewProjectionParmName, ReflectionViewProjectionMatrix);
    values.SetVector(ReflectionCameraPositionParamName, {ReflectionCamera->GetTransform().Position(), 0.0f});
    if (PlaneTransform)
        values.SetVector(ReflectionPlaneNormalParamName, {PlaneTransform->Up(), 0.0f});
}

void PlanarReflection::PublishNone() {
    // A release can come during teardown, when the Graphics object may be gone.
    if (!Runtime::Find<Graphics>())
        return;
    if (IsGlobal) {
        Graphics::Globals().SetTexture(ReflectionTextureParamName, nullptr);
        return;
    }
    for (const Ref<MeshRenderer>& renderer : Renderers) {
        if (renderer && renderer->SharedMaterial())
            renderer->SharedMaterial()->Values.SetTexture(ReflectionTextureParamName, nullptr);
    }
}

void PlanarReflection::InternalOnPreRender(Camera& camera) {
    if (&camera != ReflectionCamera.Get())
        return;
    PipelineSettings& settings = Graphics::Get().Settings();
    // The setting is not this camera's own, so the old value is saved first and put back by
    // InternalOnPostRender; otherwise cameras drawn afterwards would take on the reflection's
    // shadows.
    CachedShadowQuality = settings.Shadows();
    settings.SetShadows(ReflectionShadowsQuality);
}

void PlanarReflection::InternalOnPostRender(RenderContext& /*context*/, Camera& camera) {
    if (&camera == ReflectionCamera.Get())
        Graphics::Get().Settings().SetShadows(CachedShadowQuality);
}

void PlanarReflection::FollowGroundUnder(Vehicle& vehicle) {
    // A bike carries no plane provider, which needs four wheels: the reflection then keeps the fixed plane of the
    // circuit's scene.
    const Ref<CarVehiclePlaneProvider> provider = vehicle.GetComponentInChildren<CarVehiclePlaneProvider>();
    if (!provider || !provider->SmoothPlaneTransform)
        return;
    const Ref<Transform> plane = provider->SmoothPlaneTransform;
    // Without a parent the plane no longer inherits the vehicle's motion. The provider and
    // PlaneTransform then refer to the same transform, which the next ReflectCamera reads.
    plane->Owner().SetParent(nullptr);
    PlaneTransform = plane;
}

} // namespace Orvo::Velmora
