// Shows a camera's target texture on the display, or copies it to another texture. It does so from the end of a
// camera of its own, which draws nothing and comes right after the one that it shows.
#pragma once

#include "platform/graphics/Camera.h"
#include "render/pipeline/RenderUtils.h"

namespace Platform {
class RenderContext;
}

namespace Orvo::Velmora {

class CameraRenderProxy final : public Component {
public:
    void OnWake() override;
    void OnDestroy() override;

    /// Target, or else the player's camera.
    Ref<Camera> CameraTarget() const;
    const Asset<RenderTexture>& Destination() const { return _Destination; }
    void SetDestination(Asset<RenderTexture> destination) { _Destination = std::move(destination); }

    void SetupCamera();
    void ApplyCameraSettings();
    void UpdateCameraProperties();
    void OnEndCameraRendering(RenderContext& context, Camera& camera);

    RenderUtils::BlitMode BlitMode = RenderUtils::BlitMode::KeepHeight;
    RenderUtils::OverScanMode OverscanMode = RenderUtils::OverScanMode::None;
    Ref<Camera> Target;
    Asset<RenderTexture> _Destination; ///< None for the display.
    Ref<Camera> CurrentCameraTarget;
    Ref<Camera> MainProxyCamera;
};

} // namespace Orvo::Velmora
