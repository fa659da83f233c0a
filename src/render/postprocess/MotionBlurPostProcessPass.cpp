#include "render/postprocess/MotionBlurPostProcessPass.h"

#include "render/postprocess/MotionBlurSettings.h"
#include "render/postprocess/PostProcessContext.h"

namespace Orvo::Velmora {

REFLECT_ENUM(MotionBlurPostProcessPass::SampleMode, Ultra, VeryHigh, High, Medium, Low, VeryLow);
REFLECT_ENUM(MotionBlurPostProcessPass::BlurMode, CameraMotion, MotionVectors);

void MotionBlurPostProcessPass::Execute(PostProcessContext& context) {
    const ProfilingScope scope = context.BeginProfile(GetPassType());
    // TODO(post) the blur itself; until then the picture passes unchanged.
    context.BlitSourceToDestination(nullptr);
}

} // namespace Orvo::Velmora
