// Makes bright parts of the picture glow. The source is thresholded into half its size, blurred down a chain of ever
// smaller targets and back up, and laid over the source, with lens dirt if the settings ask for it.
#pragma once

#include "render/postprocess/PostProcessPass.h"

#include <array>

namespace Orvo::Velmora {

class BloomSettings;

class BloomPostProcessPass final : public PostProcessPass<BloomSettings> {
public:
    // The passes of the bloom shader.
    static constexpr int BoxDownPrefilterPass = 0;
    static constexpr int BoxDownPass = 1;
    static constexpr int BoxUpPass = 2;
    static constexpr int ApplyBloomPass = 3;
    static constexpr int k_MaxLevels = 16;

    BloomPostProcessPass();

    PostProcessPassType GetPassType() const override { return PostProcessPassType::Bloom; }
    void Execute(PostProcessContext& context) override;

    /// Made from the first asset's shader, and kept.
    Asset<Platform::Material> Material;
    /// "Bloom_Handle_0" to "Bloom_Handle_15", the temporary targets of the levels.
    std::array<ShaderId, k_MaxLevels> Handles;

protected:
    void OnApplySettings() override;

private:
    Vec4 LensDirtTilingOffset(const PostProcessContext& context) const;
};

} // namespace Orvo::Velmora
