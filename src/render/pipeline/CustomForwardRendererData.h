// The asset from which the pipeline builds the game's renderer.
#pragma once

#include "platform/graphics/pipeline/CameraRenderer.h"
#include "render/pipeline/RenderUtils.h"

namespace Orvo::Velmora {

class CustomForwardRendererData final : public CameraRendererData {
public:
    struct ShaderResources {
        Asset<Shader> blitPS;
        Asset<Shader> copyDepthPS;
        Asset<Shader> screenSpaceShadowPS; ///< Never drawn.
        Asset<Shader> samplingPS;
        Asset<Shader> fallbackErrorPS; ///< Never drawn.
    };

    std::unique_ptr<CameraRenderer> Create() override;

    // Each setter makes the pipeline build a new renderer.
    LayerMask opaqueLayerMask() const { return m_OpaqueLayerMask; }
    // Goes through Change, as the other setters do; assigning the public field directly would skip
    // SetDirty.
    void SetOpaqueLayerMask(LayerMask mask) { Change(m_OpaqueLayerMask, mask); }
    LayerMask transparentLayerMask() const { return m_TransparentLayerMask; }
    void SetTransparentLayerMask(LayerMask mask) { Change(m_TransparentLayerMask, mask); }
    // Returns a reference into the asset, so a later SetDefaultStencilState shows through it.
    const StencilState& defaultStencilState() const { return m_DefaultStencilState; }
    void SetDefaultStencilState(const StencilState& state) { Change(m_DefaultStencilState, state); }
    bool shadowTransparentReceive() const { return m_ShadowTransparentReceive; }
    void SetShadowTransparentReceive(bool receive) { Change(m_ShadowTransparentReceive, receive); }

    ShaderResources shaders;
    LayerMask m_OpaqueLayerMask = LayerMask::All(); ///< Also of the depth prepass.
    LayerMask m_TransparentLayerMask = LayerMask::All();
    StencilState m_DefaultStencilState;
    bool m_ShadowTransparentReceive = true;
    // Has no setter, nor has BlitMode, so assigning either from code does not call SetDirty.
    RenderUtils::OverScanMode OverScanMode = RenderUtils::OverScanMode::None;
    // With Stretch, CalculateBlitScaleOffset returns scale 1 and offset 0, and OverScanMode has no
    // effect.
    RenderUtils::BlitMode BlitMode = RenderUtils::BlitMode::Stretch;

private:
    // Does not compare the old value with the new, so setting an equal value still marks the
    // asset. Avoid calling a setter every frame.
    template<class T>
    void Change(T& field, const T& value) {
        SetDirty();
        field = value;
    }
};

} // namespace Orvo::Velmora
