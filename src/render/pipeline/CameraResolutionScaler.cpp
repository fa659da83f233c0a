/*
 * Takes a texture from the pool, as the render target data describes it, and hands it to the
 * camera. Enabling does so once and then listens; OnDataChanged repeats the whole exchange, so the
 * texture is replaced and not resized.
 */
#include "render/pipeline/CameraResolutionScaler.h"

#include "platform/graphics/pipeline/RenderContext.h"

namespace Orvo::Velmora {

REFLECT(CameraResolutionScaler, Component) {
    FIELD(Camera);
    FIELD(_CameraRenderTargetData);
}

void CameraResolutionScaler::OnEnable() {
    UpdateRenderTarget();
    RegisterToCameraRenderTargetData();
}

void CameraResolutionScaler::OnDisable() {
    UnregisterToCameraRenderTargetData();
    ReleaseRenderTarget();
}

void CameraResolutionScaler::UpdateRenderTarget() {
    // OnDisable has already run for a disabled component, so a texture attached now would stay on
    // the camera.
    if (!IsActiveAndEnabled())
        return;
    ReleaseRenderTarget();
    const Velmora::CameraRenderTargetData& data = *_CameraRenderTargetData;
    const RenderTextureDescriptor descriptor{data.Size().x, data.Size().y, data.FormatFor(*Camera),
                                             data.DepthBufferBits()};
    _RenderTarget = Graphics::Get().Context().Pool().Take(descriptor, data.FilterMode());
    _RenderTarget->Rename(ObjectName());
    Camera->TargetTexture = _RenderTarget;
    OnSetResolution.Raise(*this);
}

void CameraResolutionScaler::ReleaseRenderTarget() {
    // The camera is touched just when a texture was held, so a second call leaves alone a target
    // that other code has set since.
    if (std::exchange(_RenderTarget, nullptr) && Camera)
        Camera->TargetTexture = nullptr;
}

void CameraResolutionScaler::RegisterToCameraRenderTargetData() {
    _CameraRenderTargetData->OnDataChanged.Add(this, &CameraResolutionScaler::HandleCameraRenderTargetDataChanged);
}

void CameraResolutionScaler::UnregisterToCameraRenderTargetData() {
    if (_CameraRenderTargetData)
        _CameraRenderTargetData->OnDataChanged.Remove(this,
                                                      &CameraResolutionScaler::HandleCameraRenderTargetDataChanged);
}

} // namespace Orvo::Velmora
