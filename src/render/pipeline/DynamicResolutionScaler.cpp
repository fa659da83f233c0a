/*
 * Works as a feedback loop on GPU time. OnLateFrame counts frames, and once a window of them is
 * full, Measure averages their timings and the scale moves by a share of the relative error. Every
 * change of scale passes through SetResolutionScale, which keeps the exact value for the next step
 * and tells listeners the truncated one. ApplySettings must follow a direct edit of the settings,
 * as it sizes the timing buffer and derives the desired frame time.
 */
#include "render/pipeline/DynamicResolutionScaler.h"

#include "core/math/MathUtils.h"

namespace Orvo::Velmora {

REFLECT(DynamicResolutionScaler::Settings) {
    FIELD(NumFrameTimings);
    FIELD(MinResolutionScale);
    FIELD(MaxResolutionScale);
    FIELD(InitialResolutionScale);
    FIELD(ScaleRate);
    FIELD(TargetFPS);
}
REFLECT(DynamicResolutionScaler, Component) {
    FIELD(_Settings);
}

REFLECT_ENUM(RenderResolutionSettings::ResolutionMode, Fixed, Dynamic);
REFLECT(RenderResolutionSettings) {
    FIELD(Mode);
    FIELD(Filtering);
    FIELD(FixedResolutionScale);
    FIELD(DynamicResolutionSettings);
    FIELD(UseFPSSettingsAsDynamicResolutionScalerTargetFPS);
}

void DynamicResolutionScaler::Settings::CopyFrom(const Settings& other) {
    *this = other;
    Validate();
}

void DynamicResolutionScaler::Settings::Validate() {
    // Clamp needs its lower bound first, so the swap has to come before the next line.
    if (MinResolutionScale > MaxResolutionScale)
        std::swap(MinResolutionScale, MaxResolutionScale);
    InitialResolutionScale = Math::Clamp(InitialResolutionScale, MinResolutionScale, MaxResolutionScale);
}

void DynamicResolutionScaler::SetSettings(const Settings& settings) {
    // Starts a fresh window, so the next adjustment comes a full NumFrameTimings frames later.
    FrameCount = 0;
    _Settings.CopyFrom(settings);
    ApplySettings();
}

void DynamicResolutionScaler::ApplySettings() {
    // The buffer only grows; Measure reads just the first NumFrameTimings entries.
    if (FrameTimings.size() < _Settings.NumFrameTimings)
        FrameTimings.resize(_Settings.NumFrameTimings);
    UpdateFrameTime();
    SetResolutionScale(_Settings.InitialResolutionScale);
}

void DynamicResolutionScaler::SetTargetFPS(uint32_t fps) {
    _Settings.TargetFPS = fps;
    UpdateFrameTime();
}

void DynamicResolutionScaler::UpdateFrameTime() {
    DesiredFrameTime = 1000.0f / static_cast<float>(_Settings.TargetFPS);
}

void DynamicResolutionScaler::SetResolutionScale(float scale) {
    ResolutionScale = scale;
    // Steps below a hundredth add up in ResolutionScale: three steps of 0.004 from 0.9 reach
    // 0.912, and listeners then get 0.91.
    TruncResolutionScale = MathUtils::TruncateDecimals(scale, 2);
    if (IsEnabled())
        OnResolutionScaleUpdate.Raise(TruncResolutionScale);
}

void DynamicResolutionScaler::OnLateFrame() {
    if (std::cmp_less(++FrameCount, _Settings.NumFrameTimings))
        return;
    // Measure is called before the target is tested, so the averages stay current even with a
    // target of 0.
    FrameCount = 0;
    // A target of 0 frames a second gives nothing to steer towards.
    if (!Measure() || _Settings.TargetFPS == 0)
        return;
    // Example: at 30 frames a second the desired time is 33.3 ms. With an average of 45 ms, scale
    // 1 and rate 0.1, the change is 0.1 * -0.35 = -0.035, giving 0.965, published as 0.96.
    const float change =
        ResolutionScale * _Settings.ScaleRate * (DesiredFrameTime - GetAverageGPUTime()) / DesiredFrameTime;
    SetResolutionScale(
        Math::Clamp(ResolutionScale + change, _Settings.MinResolutionScale, _Settings.MaxResolutionScale));
}

bool DynamicResolutionScaler::Measure() {
    const std::span window =
        std::span(FrameTimings).first(std::min<size_t>(_Settings.NumFrameTimings, FrameTimings.size()));
    const int count = Graphics::Get().LatestFrameTimings(window);
    // The test for 0 matters when NumFrameTimings is 0: the second test would pass and the
    // averages would divide by zero.
    if (count == 0 || std::cmp_less(count, _Settings.NumFrameTimings))
        return false;
    FrameTiming sum;
    for (const FrameTiming& timing : window) {
        sum.CpuFrameTime += timing.CpuFrameTime;
        sum.GpuFrameTime += timing.GpuFrameTime;
    }
    AverageCPUFrameTime = sum.CpuFrameTime / count;
    AverageGPUTime = sum.GpuFrameTime / count;
    return true;
}

void RenderResolutionSettings::CopyFrom(const RenderResolutionSettings& other) {
    *this = other;
    // The plain copy above does not validate the nested settings.
    DynamicResolutionSettings.Validate();
}

} // namespace Orvo::Velmora
