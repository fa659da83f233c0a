/*
 * Turns the engine's rpm into a blend of pitched loops each frame. OnFrame maps the rpm to the
 * sound's own range, lets EngineLoadSimulator derive a load from its changes, and hands the
 * samples to UpdateSamples, which asks Weight how much of each loop sounds and takes or releases
 * its pooled source.
 */
#include "vehicle/audio/EngineAudio.h"

#include "platform/audio/AudioOutput.h"

namespace Orvo::VKZ {

REFLECT(EngineAudio::Sample) {
    FIELD(Clip);
    FIELD(Frequency);
    FIELD(Rpm);
}

REFLECT(EngineAudio, Component) {
    FIELD(DataProvider);
    FIELD(Pool);
    FIELD(OnSamples);
    FIELD(OffSamples);
    FIELD(UseOffSamples);
    FIELD(LoadCrossFadeRange);
    FIELD(minRpm);
    FIELD(maxRpm);
    FIELD(onRpmFrequencyCurve);
    FIELD(offRpmFrequencyCurve);
}

void EngineAudio::OnWake() {
    sources.Reserve(OnSamples.size() + OffSamples.size());
}

void EngineAudio::OnFrame() {
    if (!AudioOutput::SomethingIsHeard())
        return; // and no recording is taken from the pool
    const EngineData engine = DataProvider->GetEngineData();
    const float share = engine.MaxRpm > 0 ? static_cast<float>(engine.Rpm) / static_cast<float>(engine.MaxRpm) : 0.0f;
    // With a range of 1000 to 9000, an engine at 6000 of 12000 rpm sounds at 5000.
    const float rpm = Math::Lerp(minRpm, maxRpm, share);
    const float load = EngineLoadSimulator(rpm);
    if (UseOffSamples) {
        const float onShare = Math::InverseLerp(LoadCrossFadeRange.x, LoadCrossFadeRange.y, load);
        UpdateSamples(OnSamples, onRpmFrequencyCurve, rpm, onShare);
        // A load of 0.43 in a range of 0.4 to 0.5 gives 0.3 to the on-load set and 0.7 to this
        // one.
        UpdateSamples(OffSamples, offRpmFrequencyCurve, rpm, 1.0f - onShare);
    } else {
        UpdateSamples(OnSamples, onRpmFrequencyCurve, rpm, 1.0f);
    }
}

float EngineAudio::EngineLoadSimulator(float desiredRpm) {
    // Tuned once per frame, whatever the frame's length.
    constexpr float RpmSmoothing = 0.029799998f;
    constexpr float LoadPerRpm = 5.9210005f;
    constexpr float LoadSmoothing = 0.064450026f;
    const float change = desiredRpm - smoothedRPM;
    smoothedRPM += RpmSmoothing * change;
    smoothedLoad += ((LoadPerRpm * change + 1.0f) * 0.5f - smoothedLoad) * LoadSmoothing;
    // Only the result is clamped. From a settled 0.5, an rpm 10 above the smoothed one takes
    // smoothedLoad to about 2.4 in one frame, and 0.99 is returned.
    return Math::Clamp(smoothedLoad, 0.01f, 0.99f);
}

void EngineAudio::UpdateSamples(const std::vector<Sample>& samples, const Curve& frequencyCurve, float rpm,
                                float loadFactor) {
    for (size_t i = 0; i < samples.size(); ++i) {
        const Sample& sample = samples[i];
        const float weight = Weight(samples, i, rpm) * loadFactor;
        if (weight > 0.0f) {
            // The sample's address is the key, so the sample vectors must not be resized while
            // sources are held.
            AudioSource& source = sources.Take(&sample, sample.Clip, *Pool);
            source.Pitch = frequencyCurve.Evaluate(rpm) / sample.Frequency;
            source.Volume = std::sqrt(weight); // equal power: the two neighbours' squares add up to one
        } else {
            sources.Release(&sample);
        }
    }
}

float EngineAudio::Weight(const std::vector<Sample>& samples, size_t index, float rpm) const {
    const float own = samples[index].Rpm;
    if (Math::Approximately(rpm, own))
        return 1.0f;
    if (rpm < own)
        return Math::InverseLerp(index > 0 ? samples[index - 1].Rpm : minRpm, own, rpm);
    return 1.0f - Math::InverseLerp(own, index + 1 < samples.size() ? samples[index + 1].Rpm : maxRpm, rpm);
}

} // namespace Orvo::VKZ
