/*
 * Puts a second camera on its own object and takes the end of that camera's rendering as the
 * moment to blit. Waking subscribes to the event and builds the camera; each event for that camera
 * then catches up with a changed target before it copies.
 */
#include "render/pipeline/CameraRenderProxy.h"

#include "platform/graphics/pipeline/RenderContext.h"
#include "render/pipeline/PlayerCamera.h"

namespace Orvo::Velmora {

REFLECT(CameraRenderProxy, Component) {
    FIELD(BlitMode);
    FIELD(OverscanMode);
    FIELD(Target);
    FIELD(_Destination);
}

void CameraRenderProxy::OnWake() {
    Graphics::Get().OnEndCameraRendering.Add(this, &CameraRenderProxy::OnEndCameraRendering);
    SetupCamera();
    ApplyCameraSettings();
}

void CameraRenderProxy::OnDestroy() {
    if (Graphics* graphics = Runtime::Find<Graphics>())
        graphics->OnEndCameraRendering.RemoveAll(this);
    // The camera sits on the same object as this component, so the whole object goes with it.
    if (MainProxyCamera)
        MainProxyCamera->Owner().Destroy();
}

Ref<Camera> CameraRenderProxy::CameraTarget() const {
    return Target ? Target : PlayerCamera::Main;
}

void CameraRenderProxy::SetupCamera() {
    MainProxyCamera = Owner().AddComponent<Camera>([](Camera& camera) {
        camera.Clear = ClearFlags::Nothing;
        camera.CullingMask = 0;
        camera.AllowHdr = false;
        camera.AllowMsaa = false;
        camera.Near = 0.1f;
        camera.Far = 1.0f;
        camera.Kind = CameraKind::Base;
        camera.RenderShadows = false;
        camera.RequiresOpaqueTexture = false;
        camera.RequiresDepthTexture = false;
    });
}

void CameraRenderProxy::ApplyCameraSettings() {
    // Depth is copied just when the target becomes another camera; if the same camera's Depth
    // changes, UpdateCameraProperties has to be called.
    if (CurrentCameraTarget == CameraTarget())
        return;
    CurrentCameraTarget = CameraTarget();
    UpdateCameraProperties();
}

void CameraRenderProxy::UpdateCameraProperties() {
    if (CurrentCameraTarget)
        MainProxyCamera->Depth = CurrentCameraTarget->Depth + 1.0f;
}

void CameraRenderProxy::OnEndCameraRendering(RenderContext& context, Camera& camera) {
    // The event is raised for other cameras too, and copying at their end could show an unfinished
    // picture.
    if (MainProxyCamera != &camera)
        return;
    ApplyCameraSettings();
    // A camera without a target texture leaves nothing to copy.
    if (!CurrentCameraTarget || !CurrentCameraTarget->TargetTexture)
        return;
    const Asset<RenderTexture>& source = CurrentCameraTarget->TargetTexture;
    const auto [scale, offset] =
        RenderUtils::CalculateBlitScaleOffset(source.Get(), _Destination.Get(), BlitMode, OverscanMode);
    CommandBuffer buffer("Camera Proxy");
    buffer.Blit(source, _Destination, scale, offset);
    context.Execute(buffer);
}

} // namespace Orvo::Velmora
