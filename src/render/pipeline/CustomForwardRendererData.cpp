/*
 * Lists the asset's fields for reflection and turns the asset into a renderer: Create passes the
 * asset itself to the CustomForwardRenderer constructor and gives the caller sole ownership of the
 * result.
 */
#include "render/pipeline/CustomForwardRendererData.h"

#include "render/pipeline/CustomForwardRenderer.h"

namespace Orvo::Velmora {

REFLECT(CustomForwardRendererData::ShaderResources) {
    FIELD(blitPS);
    FIELD(copyDepthPS);
    FIELD(screenSpaceShadowPS);
    FIELD(samplingPS);
    FIELD(fallbackErrorPS);
}

REFLECT(CustomForwardRendererData, CameraRendererData) {
    FIELD(shaders);
    FIELD(m_OpaqueLayerMask);
    FIELD(m_TransparentLayerMask);
    FIELD(m_DefaultStencilState);
    FIELD(m_ShadowTransparentReceive);
    FIELD(OverScanMode);
    FIELD(BlitMode);
}

std::unique_ptr<CameraRenderer> CustomForwardRendererData::Create() {
    return std::make_unique<CustomForwardRenderer>(*this);
}

} // namespace Orvo::Velmora
