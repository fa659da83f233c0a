// Noises, tones and showers of grains: tyres, wind, impacts, beeps and drums.
#include "bake/sound/Synthesis.h"

#include <numbers>

namespace Orvo::Bake {

using namespace Platform;

namespace {

float SecondsAt(size_t sample) {
    return static_cast<float>(sample) / SoundSampleRate;
}

// Adds up the cycles sample by sample instead of multiplying the pitch by the time, so that the
// phase stays continuous while glide and waver bend the pitch.
Samples Tone(const SoundLayer& layer, size_t count, SoundShape shape, RandomGenerator& random) {
    const Samples waver = Wander(count, layer.WanderHz, random);
    // One entry more than there are samples: the last is the total, which the tuning of a loop
    // needs.
    std::vector<double> cycles(count + 1);
    for (size_t i = 0; i < count; ++i) {
        // After GlideSeconds about 37 % of the way from GlideFrom to Hz is left. A loop has no
        // beginning to glide from and stays at Hz.
        const float glide = shape == SoundShape::Once ? std::exp(-SecondsAt(i) / layer.GlideSeconds) : 0.0f;
        const float hz = Math::Lerp(layer.Hz, layer.GlideFrom.value_or(layer.Hz), glide);
        cycles[i + 1] = cycles[i] + hz * (1.0 + layer.Waver * waver[i]) / SoundSampleRate;
    }
    // A loop is tuned to the nearest whole number of cycles.
    const double tuning = shape == SoundShape::Loop ? std::round(cycles.back()) / cycles.back() : 1.0;

    Samples tone(count);
    for (size_t i = 0; i < count; ++i) {
        // A loop of 99.6 cycles is tuned by 100 / 99.6, so that each harmonic also makes a whole
        // number of cycles and meets its own start.
        const double angle = 2.0 * std::numbers::pi * cycles[i] * tuning;
        for (double order = 1.0; const float level : layer.Harmonics)
            tone[i] += level * static_cast<float>(std::sin(angle * order++));
    }
    return tone;
}

/// Single clicks, most of them faint. The layer's filters make stones or splinters of them.
Samples Grains(const SoundLayer& layer, size_t count, RandomGenerator& random) {
    Samples grains(count);
    // At 441 Hz about one sample in 100 becomes a click. The cube keeps the sign but turns 0.5
    // into 0.125, hence the many faint ones.
    for (float& sample : grains)
        if (random.Value() < layer.Hz / SoundSampleRate)
            sample = std::pow(random.Range(-1.0f, 1.0f), 3.0f);
    return grains;
}

// A straight rise, a hold at 1, then a fall to 37 % in each Decay. An Attack of 0 never reaches
// the division, as no time is below 0.
float Envelope(const SoundLayer& layer, float time) {
    if (time < layer.Attack)
        return time / layer.Attack;
    return std::exp(-std::max(time - layer.Attack - layer.Hold, 0.0f) / layer.Decay);
}

Samples RenderLayer(const SoundLayer& layer, size_t count, SoundShape shape, RandomGenerator& random) {
    Require(IsAudible(layer.Hz) && IsAudible(layer.WanderHz), "a layer's Hz or WanderHz is out of range");
    Require(layer.Decay > 0.0f && layer.GlideSeconds > 0.0f, "a layer's time constants must be above 0");
    Samples samples = layer.Source == SoundLayer::Kind::Tone     ? Tone(layer, count, shape, random)
                      : layer.Source == SoundLayer::Kind::Grains ? Grains(layer, count, random)
                                                                 : WhiteNoise(count, random);
    for (const SoundFilter& filter : layer.Filters)
        ApplyFilter(samples, filter, shape);
    // Comes after the filters, which change the level, and before the envelope, whose shape must
    // not count towards it.
    Normalize(samples);

    const Samples flutter = Wander(count, layer.WanderHz, random);
    for (size_t i = 0; i < count; ++i)
        samples[i] *=
            (1.0f + layer.Flutter * flutter[i]) * (shape == SoundShape::Once ? Envelope(layer, SecondsAt(i)) : 1.0f);
    return samples;
}

} // namespace

// Each layer is rendered at full length and then shifted by its Start, so in a loop its end comes
// round to the front.
Samples RenderLayers(const std::vector<SoundLayer>& layers, size_t count, SoundShape shape, RandomGenerator& random) {
    Samples sum(count);
    for (const SoundLayer& layer : layers)
        MixInto(sum, RenderLayer(layer, count, shape, random), layer.Gain, SampleCount(layer.Start), shape);
    return sum;
}

} // namespace Orvo::Bake
