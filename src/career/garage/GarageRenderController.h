// The garage camera's picture for the menu screens: the camera draws into a texture that its resolution scaler makes,
// and this controller, beside the scaler, passes each new texture on to the screens that show the showroom.
#pragma once

#include "render/pipeline/CameraResolutionScaler.h"

namespace Orvo::VKZ {

class GarageRenderController final : public Component {
public:
    using GarageRenderControllerDelegate = Signal<GarageRenderController&>;

    void OnStart() override;
    void OnDestroy() override;

    const Asset<RenderTexture>& RenderTarget() const { return _RenderTarget; }
    /// Tells the listeners, even of the same texture.
    void SetRenderTarget(Asset<RenderTexture> target);
    /// A scaler without a texture yet leaves the last one in place.
    void HandleOnSetResolution(Velmora::CameraResolutionScaler& scaler);

    Ref<Velmora::CameraResolutionScaler> CameraResolutionScaler;
    GarageRenderControllerDelegate OnRenderTargetChanged;

private:
    Asset<RenderTexture> _RenderTarget;
};

} // namespace Orvo::VKZ
