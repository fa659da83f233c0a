// The whole colour look of a camera, through one look-up table.
//
// Whenever the asset or the camera's permission of HDR changes, the material set-up builds the two materials and a new
// table, and the next execution bakes the grading into it (shaders/lut-bake-*.shader): N slices of N x N texels side
// by side. Every frame one blit then maps the picture through the table (shaders/color-grading.shader), and may
// dither it.
#pragma once

#include "platform/math/Random.h"
#include "render/postprocess/PostProcessPass.h"

namespace Orvo::Velmora {

class ColorGradingSettings;

class ColorGradingPostProcessPass final : public PostProcessPass<ColorGradingSettings> {
public:
    enum class Tonemapping : int32_t { None = 0, Neutral = 1, ACES = 2 };
    enum class Dither : int32_t { None = 0, BlueNoise = 1, Vlachos = 2 };
    enum class DynamicRange : int32_t { LDR = 0, HDR = 1 };

    // By the value of each enumeration.
    static const std::array<ShaderId, 3> ToneMappingKeywords;
    static const std::array<ShaderId, 3> DitherKeywords;
    static const std::array<ShaderId, 2> DynamicRangeKeywords;
    /// The table is made no smaller than this on a side.
    static constexpr int MinLUTSize = 2;

    PostProcessPassType GetPassType() const override { return PostProcessPassType::ColorGrading; }
    /// Sets the materials up again when the camera's HDR permission changed, bakes a dirty table, and grades.
    void Execute(PostProcessContext& context) override;
    /// Also lets go of the table.
    void Dispose() override;

    /// LUTSize held between MinLUTSize and the largest N whose N x N fits the device's widest texture.
    static int ClampLUTSize(int size, int maxTextureSize);

    Asset<Material> ColorGradingMaterial;
    Asset<Material> LUTBakeMaterial;
    TextureFormat LUTFormat = TextureFormat::Rgba8;
    Asset<RenderTexture> LUTRenderTexture; ///< N x N wide and N high.
    bool HdrEnabled = false;               ///< The permission of the camera that ran the pass last.
    int32_t DitherIndex = 0;               ///< The layer of the blue noise.
    bool IsLUTDirty = false;

protected:
    void OnApplySettings() override;

private:
    int LUTSize() const;
    void SetupBakeMaterial(bool hdrBake);
    void SetupGradingMaterial();
    void SetDitherData(const PostProcessContext& context);
    void BakeLUT(PostProcessContext& context);

    RandomGenerator m_random{0x6c75745f};
};

} // namespace Orvo::Velmora
