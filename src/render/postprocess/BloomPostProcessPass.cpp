/*
 * Turns the bloom settings into material values and draws the glow through a chain of temporary
 * targets. OnApplySettings makes the material and writes what depends on the asset alone; Execute
 * adds what depends on the frame's size and records the blits. Execute uses Settings and Material
 * without testing them, so OnApplySettings must have run with an asset first.
 */
#include "render/postprocess/BloomPostProcessPass.h"

#include "render/pipeline/RenderUtils.h"
#include "render/postprocess/BloomSettings.h"
#include "render/postprocess/PostProcessContext.h"

namespace Orvo::Velmora {
namespace {

const ShaderId ParamsId{"_Params"};
const ShaderId IntensityId{"_Intensity"};
const ShaderId LensDirtTexId{"_LensDirtTex"};
const ShaderId LensDirtIntensityId{"_LensDirtIntensity"};
const ShaderId LensDirtTilingOffsetId{"_LensDirtTilingOffset"};
const ShaderId SourceTexId{"_SourceTex"};
const ShaderId LensDirtKeyword{"ENABLE_LENS_DIRT"};

// A size without height counts as square, which avoids a division by zero.
float AspectOf(Vec2i size) {
    return size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
}

} // namespace

BloomPostProcessPass::BloomPostProcessPass() {
    for (int i = 0; i < k_MaxLevels; ++i)
        Handles[i] = ShaderId(fmt::format("Bloom_Handle_{0}", i));
}

void BloomPostProcessPass::OnApplySettings() {
    if (!Settings)
        return;
    const BloomSettings& settings = *Settings;
    if (!Material) {
        Material = MakeAsset<Platform::Material>(settings.Shader);
        Material->SetAssetName("Bloom");
    }
    // The material outlives a change of settings, so keywords left from earlier values have to be
    // cleared first.
    RenderUtils::DisableAllKeywords(*Material);
    if (settings.LensDirt.Value())
        Material->Keywords.Enable(LensDirtKeyword);

    // The red channel serves to convert a single number from gamma to linear. With the default
    // settings the vector below is (0, 65472, 1, 0.5), as 1 stays 1 and the knee is half of it.
    const float threshold = Color(settings.Threshold.Value(), 0.0f, 0.0f).ToLinear().R;
    Material->Values.SetVector(ParamsId,
                               {0.0f, settings.Clamp.Value(), threshold, threshold * settings.SoftThreshold.Value()});
    Material->Values.SetFloat(IntensityId, settings.Intensity.Value());
    if (settings.LensDirt.Value()) {
        const Asset<Texture> dirt = settings.LensDirtTexture.Value();
        Material->Values.SetTexture(LensDirtTexId, dirt ? dirt : Texture::Black());
        Material->Values.SetFloat(LensDirtIntensityId, settings.LensDirtIntensity.Value());
    }
}

// Crops the dirt to the target's shape instead of stretching it. Dirt of aspect 2 on a square
// target gets a tiling x of 0.5 and an offset z of 0.25, which is the middle half of its width.
Vec4 BloomPostProcessPass::LensDirtTilingOffset(const PostProcessContext& context) const {
    const Asset<Texture> dirt = Material->Values.GetTexture(LensDirtTexId);
    const float a = AspectOf(dirt ? dirt->Size() : Texture::Black()->Size());
    const float b = AspectOf(context.Descriptor.Size());
    Vec4 tilingOffset(1.0f, 1.0f, 0.0f, 0.0f);
    if (a > b) {
        tilingOffset.x = b / a;
        tilingOffset.z = (1.0f - b / a) * 0.5f;
    } else if (a < b) {
        tilingOffset.y = a / b;
        tilingOffset.w = (1.0f - a / b) * 0.5f;
    }
    return tilingOffset;
}

void BloomPostProcessPass::Execute(PostProcessContext& context) {
    const ProfilingScope scope = context.BeginProfile(GetPassType());
    CommandBuffer& buffer = context.CommandBuffer();
    const BloomSettings& settings = *Settings;
    if (settings.LensDirt.Value())
        Material->Values.SetVector(LensDirtTilingOffsetId, LensDirtTilingOffset(context));

    const Vec2i levelZero = context.Descriptor.Size() / 2;
    RenderTextureDescriptor level{levelZero.x, levelZero.y, context.Descriptor.Format};
    buffer.GetTemporary(Handles[0], level, FilterMode::Bilinear);
    buffer.Blit(context.Source, Handles[0], Material, BoxDownPrefilterPass);

    int last = 0;
    // Stops at the asked number of levels, at the last handle, or once the height is below 4. A
    // 1920 x 1080 picture gives heights of 540, 270, 135, 67, 33, 16, 8, 4 and 2, so even 16
    // iterations make nine levels.
    while (last + 1 < settings.Iterations.Value() && level.Height >= 4 && last + 1 < k_MaxLevels) {
        level.Width /= 2;
        level.Height /= 2;
        buffer.GetTemporary(Handles[last + 1], level, FilterMode::Bilinear);
        buffer.Blit(Handles[last], Handles[last + 1], Material, BoxDownPass);
        ++last;
    }
    // Each smaller level is released once the next larger one has read it. With a single level the
    // loop does not run.
    for (int j = last - 1; j >= 0; --j) {
        buffer.Blit(Handles[j + 1], Handles[j], Material, BoxUpPass);
        buffer.ReleaseTemporary(Handles[j + 1]);
    }

    // Level 0 is the input of the last blit, so the source picture reaches the shader through a
    // global texture.
    buffer.SetGlobalTexture(SourceTexId, context.Source);
    context.BlitToDestination(Handles[0], levelZero.x, levelZero.y, Material, ApplyBloomPass);
    buffer.ReleaseTemporary(Handles[0]);
}

} // namespace Orvo::Velmora
