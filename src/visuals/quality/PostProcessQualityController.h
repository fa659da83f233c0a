// Gives the cameras the post-processing effects of the quality level: which passes run, and the asset of each, for
// the active scene. The weather may override the colour grading, and the override then outlasts changes of level.
#pragma once

#include "render/postprocess/PostProcessCameraData.h"
#include "visuals/quality/QualitySystem.h"

namespace Orvo::Velmora {

class PostProcessQualityController final : public QualityController {
public:
    /// While the debug override is on, it switches the four passes one by one and leaves the other bits.
    void SetQuality(const DBQualitySettings& level) override;
    /// Sets or clears the pass's bits in the camera's enabled passes.
    void SetPassEnabled(Velmora::PostProcessCameraData& inData, PostProcessPassType inPassType, bool inEnabled);
    /// Stores it, and gives it to every listed camera at once.
    void SetColorGradingOverride(Asset<ColorGradingSettings> settings);

    std::vector<Ref<Velmora::PostProcessCameraData>> PostProcessCameraData;
    Asset<ColorGradingSettings> ColorGradingOverride; ///< Never cleared.

private:
    /// The level's entry for the active scene, or its default one.
    static const PostProcessQualitySettings& EntryFor(const DBQualitySettings& level);
};

} // namespace Orvo::Velmora
