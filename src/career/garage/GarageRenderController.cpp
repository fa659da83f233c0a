/*
 * Listens to the scaler from start to destruction and turns each report that carries a texture
 * into a signal of its own.
 */
#include "career/garage/GarageRenderController.h"

namespace Orvo::VKZ {

REFLECT(GarageRenderController, Component) {
    FIELD(CameraResolutionScaler);
}

void GarageRenderController::OnStart() {
    // Picks up a texture that the scaler made before this component began to listen.
    HandleOnSetResolution(*CameraResolutionScaler);
    CameraResolutionScaler->OnSetResolution.Add(this, &GarageRenderController::HandleOnSetResolution);
}

void GarageRenderController::OnDestroy() {
    if (CameraResolutionScaler)
        CameraResolutionScaler->OnSetResolution.Remove(this, &GarageRenderController::HandleOnSetResolution);
}

void GarageRenderController::SetRenderTarget(Asset<RenderTexture> target) {
    _RenderTarget = std::move(target);
    // Raised after the texture is stored, so a listener that reads RenderTarget gets the new one.
    OnRenderTargetChanged.Raise(*this);
}

void GarageRenderController::HandleOnSetResolution(Velmora::CameraResolutionScaler& scaler) {
    if (scaler.RenderTarget())
        SetRenderTarget(scaler.RenderTarget());
}

} // namespace Orvo::VKZ
