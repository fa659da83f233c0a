// Gives a camera a texture of its own, at a fixed scale of the camera's size.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/Camera.h"

namespace Orvo::Velmora {

class CameraCustomRenderTarget final : public Component {
public:
    void OnFrame() override;
    void OnDestroy() override { ReleaseRenderTarget(); }

    void AllocRenderTarget();
    void ReleaseRenderTarget();

    Ref<Platform::Camera> Camera;
    int DepthBufferBit = 24;
    float Scale = 1.0f;
    Asset<RenderTexture> RenderTarget;
    bool ReallocBuffer = true; ///< Set it to have the texture made anew in the next frame.
};

} // namespace Orvo::Velmora
