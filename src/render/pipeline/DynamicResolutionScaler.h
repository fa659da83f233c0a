// Steers a resolution scale so that drawing a frame takes as long as the target frame rate allows.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/Graphics.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

class DynamicResolutionScaler final : public Component {
public:
    struct Settings {
        /// Copies, and then validates.
        void CopyFrom(const Settings& other);
        /// Puts the bounds in order and the initial scale between them.
        void Validate();

        uint32_t NumFrameTimings = 3; ///< Frames to each adjustment.
        float MinResolutionScale = 0.4f;
        float MaxResolutionScale = 1.0f;
        float InitialResolutionScale = 1.0f;
        float ScaleRate = 0.1f; ///< The gain.
        uint32_t TargetFPS = 30;
    };
    using DynamicResolutionScalerDelegate = Signal<float>;

    void OnWake() override { ApplySettings(); }
    void OnLateFrame() override;

    const Settings& GetSettings() const { return _Settings; }
    void SetSettings(const Settings& settings);
    void ApplySettings();
    void SetTargetFPS(uint32_t fps);
    void UpdateFrameTime();
    /// Raises OnResolutionScaleUpdate while enabled, also when nothing changed.
    void SetResolutionScale(float scale);

    float GetResolutionScale() const { return TruncResolutionScale; }
    float GetAverageGPUTime() const { return static_cast<float>(AverageGPUTime); }
    float GetAverageCPUFrameTime() const { return static_cast<float>(AverageCPUFrameTime); }

    Settings _Settings;
    DynamicResolutionScalerDelegate OnResolutionScaleUpdate;
    float ResolutionScale = 1.0f;
    double AverageGPUTime = 0.0; ///< Milliseconds, as are the other times.
    double AverageCPUFrameTime = 0.0;
    float TruncResolutionScale = 1.0f; ///< In hundredths, so that targets are not remade for every tremor.
    std::vector<FrameTiming> FrameTimings;
    int FrameCount = 0;
    float DesiredFrameTime = 0.0f;

private:
    /// False when there are too few timings.
    bool Measure();
};

/// How a quality level sizes the cameras' targets.
struct RenderResolutionSettings {
    enum class ResolutionMode { Fixed, Dynamic };

    void CopyFrom(const RenderResolutionSettings& other);

    ResolutionMode Mode = ResolutionMode::Fixed;
    FilterMode Filtering = FilterMode::Point;
    float FixedResolutionScale = 0.0f;
    DynamicResolutionScaler::Settings DynamicResolutionSettings;
    bool UseFPSSettingsAsDynamicResolutionScalerTargetFPS = true;
};

} // namespace Orvo::Velmora
