/*
 * Builds one material from the settings' shader when they are first applied, and each frame blits
 * the context's source to its destination with pass 0 of that material, inside a profiling scope.
 */
#include "render/postprocess/FXAAPostProcessPass.h"

#include "render/pipeline/RenderUtils.h"
#include "render/postprocess/FXAASettings.h"
#include "render/postprocess/PostProcessContext.h"

namespace Orvo::Velmora {

void FXAAPostProcessPass::OnApplySettings() {
    if (!Settings)
        return;
    if (!FXAAMaterial) {
        FXAAMaterial = MakeAsset<Material>(Settings->Shader);
        FXAAMaterial->SetAssetName("FXAA");
    }
    RenderUtils::DisableAllKeywords(*FXAAMaterial);
}

void FXAAPostProcessPass::Execute(PostProcessContext& context) {
    const ProfilingScope scope = context.BeginProfile(GetPassType());
    context.BlitSourceToDestination(FXAAMaterial, 0);
}

} // namespace Orvo::Velmora
