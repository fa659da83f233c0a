// Sizes the cameras' targets as the quality level says: at a fixed scale, or at the scale that a dynamic scaler
// steers towards the target frame rate. Either way the level also chooses how the picture is filtered.
#pragma once

#include "render/pipeline/CameraRenderTargetData.h"
#include "render/pipeline/DynamicResolutionScaler.h"
#include "visuals/quality/QualitySystem.h"

namespace Orvo::Velmora {

class RenderResolutionQualityController final : public QualityController {
public:
    void OnWake() override;
    void OnDestroy() override;
    /// The debug override's settings while it is on, else the level's.
    void SetQuality(const DBQualitySettings& level) override;

    /// Of every listed target.
    void SetResolution(float inResolutionScale);
    void SetDynamicResolutionScalerEnabled(bool inEnabled);
    /// Whether the scaler's updates reach SetResolution.
    void RegisterToDynamicResolutionScaler(bool inEnabled);
    void HandleDynamicResolutionUpdate(float inResolutionScale) { SetResolution(inResolutionScale); }
    /// None when there is none.
    Ref<Velmora::DynamicResolutionScaler> GetDynamicResolutionScaler() const { return DynamicResolutionScaler; }

    std::vector<Ref<CameraRenderTargetData>> m_CameraRenderTargetData;
    Ref<Velmora::DynamicResolutionScaler> DynamicResolutionScaler; ///< May be absent.

private:
    void ApplyDynamic(const RenderResolutionSettings& settings);
};

} // namespace Orvo::Velmora
