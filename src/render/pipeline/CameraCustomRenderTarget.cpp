/*
 * Makes the texture in the frame step when the flag is set; a later change of Scale or of the
 * camera's size has no effect until the flag is set again.
 */
#include "render/pipeline/CameraCustomRenderTarget.h"

namespace Orvo::Velmora {

REFLECT(CameraCustomRenderTarget, Component) {
    FIELD(Camera);
    FIELD(DepthBufferBit);
    FIELD(Scale);
    FIELD(ReallocBuffer);
}

void CameraCustomRenderTarget::OnFrame() {
    if (!ReallocBuffer)
        return;
    // Released first, so that the camera's size is read with no target texture set.
    ReleaseRenderTarget();
    AllocRenderTarget();
    ReallocBuffer = false;
}

void CameraCustomRenderTarget::AllocRenderTarget() {
    // Rounds up: at a Scale of 0.5, 1081 pixels give 541.
    const auto scaled = [&](int pixels) { return Math::CeilToInt(Scale * static_cast<float>(pixels)); };
    RenderTarget = MakeAsset<RenderTexture>(RenderTextureDescriptor{
        scaled(Camera->PixelWidth()), scaled(Camera->PixelHeight()), TextureFormat::Default, DepthBufferBit});
    RenderTarget->Rename(ObjectName());
    Camera->TargetTexture = RenderTarget;
}

void CameraCustomRenderTarget::ReleaseRenderTarget() {
    if (Camera)
        Camera->TargetTexture = nullptr;
    RenderTarget = nullptr;
}

} // namespace Orvo::Velmora
