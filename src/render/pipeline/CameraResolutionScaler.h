// While enabled, makes a camera draw into a pooled texture of the size that a CameraRenderTargetData gives.
#pragma once

#include "render/pipeline/CameraRenderTargetData.h"

namespace Orvo::Velmora {

// Holds its texture from OnEnable to OnDisable, and sets and clears the camera's TargetTexture
// along with it.
class CameraResolutionScaler final : public Component {
public:
    using CameraResolutionDelegate = Signal<CameraResolutionScaler&>;

    void OnEnable() override;
    void OnDisable() override;
    // If OnDisable has run before, ReleaseRenderTarget finds no texture and does nothing.
    void OnDestroy() override { OnDisable(); }

    Ref<Velmora::CameraRenderTargetData> CameraRenderTargetData() const { return _CameraRenderTargetData; }
    const Asset<RenderTexture>& RenderTarget() const { return _RenderTarget; }

    void UpdateRenderTarget();
    void ReleaseRenderTarget();
    void RegisterToCameraRenderTargetData();
    void UnregisterToCameraRenderTargetData();
    void HandleCameraRenderTargetDataChanged(Velmora::CameraRenderTargetData&) { UpdateRenderTarget(); }

    Ref<Platform::Camera> Camera;
    Ref<Velmora::CameraRenderTargetData> _CameraRenderTargetData;
    // Raised once the camera has its new texture, even if just the filter or format changed and
    // the size is the same.
    CameraResolutionDelegate OnSetResolution;

private:
    Asset<RenderTexture> _RenderTarget;
};

} // namespace Orvo::Velmora
