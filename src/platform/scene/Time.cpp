#include "platform/scene/Time.h"

#include <algorithm>

namespace Platform {
namespace {

/// A longer frame counts as this much game time, so that catching up cannot feed on itself.
constexpr double MaxFrameSeconds = 0.1;
constexpr float MinFixedSeconds = 1e-4f;
constexpr float SmoothingWeight = 0.2f;
/// Keeps rounding from putting off a step that is due exactly at the frame's end.
constexpr double Slack = 1e-6;

} // namespace

Time::State Time::s_state;

void Time::SetFixedDelta(float seconds) {
    s_state.FixedDelta = std::max(MinFixedSeconds, seconds);
}

void Time::SetScale(float scale) {
    s_state.Scale = std::max(0.0f, scale);
}

float Time::FixedStepFraction() {
    return std::clamp(static_cast<float>((s_state.Now - s_state.FixedNow) / s_state.FixedDelta), 0.0f, 1.0f);
}

void Time::BeginFrame(double realSeconds) {
    State& state = s_state;
    state.UnscaledDelta = static_cast<float>(realSeconds);
    state.RealNow += realSeconds;
    state.Delta = static_cast<float>(std::min(realSeconds, MaxFrameSeconds)) * state.Scale;
    state.Now += state.Delta;
    state.SmoothDelta += (state.Delta - state.SmoothDelta) * (state.FrameCount == 0 ? 1.0f : SmoothingWeight);
    ++state.FrameCount;
}

bool Time::BeginFixedStep() {
    State& state = s_state;
    state.InFixedStep = state.Scale > 0.0f && state.FixedNow + state.FixedDelta <= state.Now + Slack;
    if (state.InFixedStep) {
        state.FixedNow += state.FixedDelta;
        ++state.FixedStepCount;
    }
    return state.InFixedStep;
}

} // namespace Platform
