#include "render/postprocess/ColorGradingPostProcessPass.h"

#include "render/postprocess/ColorGradingSettings.h"
#include "render/postprocess/PostProcessContext.h"

namespace Orvo::Velmora {

REFLECT_ENUM(ColorGradingPostProcessPass::Tonemapping, None, Neutral, ACES);
REFLECT_ENUM(ColorGradingPostProcessPass::Dither, None, BlueNoise, Vlachos);
REFLECT_ENUM(ColorGradingPostProcessPass::DynamicRange, LDR, HDR);

void ColorGradingPostProcessPass::Execute(PostProcessContext& context) {
    const ProfilingScope scope = context.BeginProfile(GetPassType());
    // TODO(post) bake the table and grade through it; until then the picture passes unchanged.
    context.BlitSourceToDestination(nullptr);
}

} // namespace Orvo::Velmora
