/*
 * Makes noise and random lines, and filters, echoes, mixes and levels buffers of samples in place.
 * Filters, echoes and diffusers share one driver, which hands the samples in order to a small
 * process with a memory of its own; for a loop it does so twice, so that the ring closes. Lengths
 * in seconds become samples through one rounding, so buffers made from the same time have the same
 * size.
 */
#include "bake/sound/Samples.h"

#include <algorithm>
#include <array>
#include <numbers>
#include <stdexcept>

namespace Orvo::Bake {

using namespace Platform;

namespace {

/// Replaces each sample by `process(sample)`. A loop goes through once unheard, so that the process begins in the
/// state in which it will end.
template<class Process>
void Run(Samples& samples, SoundShape shape, Process process) {
    // This pass changes only the state inside `process` and leaves the samples as they were, so
    // the second pass reads the same input again.
    if (shape == SoundShape::Loop) {
        for (const float sample : samples)
            process(sample);
    }
    for (float& sample : samples)
        sample = static_cast<float>(process(sample));
}

/// A dying tail would otherwise sink into denormal numbers, which are very slow.
double Flushed(double level) {
    // 400 dB below a level of 1, yet far above the denormal range even of a float.
    constexpr double Inaudible = 1e-20;
    return std::abs(level) < Inaudible ? 0.0 : level;
}

// The factors of the last three inputs (B) and outputs (A), not yet divided by A0; ApplyFilter
// does that.
struct Biquad {
    double B0, B1, B2, A0, A1, A2;
};

// `alpha` sets the width of the band and shrinks as Q grows. Hz and Q must have passed the check
// in ApplyFilter, since Q is a divisor.
Biquad Design(const SoundFilter& filter) {
    const double angle = 2.0 * std::numbers::pi * filter.Hz / SoundSampleRate;
    const double cosine = std::cos(angle);
    const double alpha = std::sin(angle) / (2.0 * filter.Q);
    // Half of the decibels, because a Peak uses it twice: it multiplies above and divides below.
    // For 12 dB the gain is about 4 and `lift` about 2.
    const double lift = std::sqrt(FromDecibels(filter.Decibels));
    switch (filter.Type) {
    case SoundFilter::Kind::LowPass:
        return {(1 - cosine) / 2, 1 - cosine, (1 - cosine) / 2, 1 + alpha, -2 * cosine, 1 - alpha};
    case SoundFilter::Kind::HighPass:
        return {(1 + cosine) / 2, -1 - cosine, (1 + cosine) / 2, 1 + alpha, -2 * cosine, 1 - alpha};
    case SoundFilter::Kind::BandPass: return {alpha, 0, -alpha, 1 + alpha, -2 * cosine, 1 - alpha};
    case SoundFilter::Kind::Peak: break;
    }
    // At 0 decibels `lift` is 1, both halves are equal and the sound passes unchanged.
    return {1 + alpha * lift, -2 * cosine, 1 - alpha * lift, 1 + alpha / lift, -2 * cosine, 1 - alpha / lift};
}

/// Smears the sound in time without colouring it.
void Diffuse(Samples& samples, double seconds, SoundShape shape) {
    // The same factor must feed back and be taken off the output: that is what keeps all
    // frequencies equally loud. The delay has to come to at least one sample, since the cursor
    // runs modulo the line's length.
    constexpr double Feedback = 0.6;
    std::vector<double> line(SampleCount(seconds));
    Run(samples, shape, [&, cursor = size_t{0}](float input) mutable {
        const double delayed = line[cursor];
        const double fed = line[cursor] = Flushed(input + Feedback * delayed);
        cursor = (cursor + 1) % line.size();
        return delayed - Feedback * fed;
    });
}

} // namespace

void Require(bool condition, const std::string& complaint) {
    if (!condition)
        throw std::invalid_argument(complaint);
}

// Half the sample rate, 22050, is itself refused, and so is NaN, which fails both comparisons.
bool IsAudible(float hz) {
    return hz > 0.0f && hz < SoundSampleRate / 2.0f;
}

// Rounds to the nearest sample, so 0.0297 s is 1310; a negative time counts as 0.
size_t SampleCount(double seconds) {
    return static_cast<size_t>(std::lround(std::max(seconds, 0.0) * SoundSampleRate));
}

float FromDecibels(float decibels) {
    return std::pow(10.0f, decibels / 20.0f);
}

// Summed as double, so that a long sound does not lose its small squares. An empty sound gives 0,
// which Normalize takes for silence.
float Rms(const Samples& samples) {
    double sum = 0.0;
    for (const float sample : samples)
        sum += sample * sample;
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

float PeakLevel(const Samples& samples) {
    float peak = 0.0f;
    for (const float sample : samples)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

Samples WhiteNoise(size_t count, RandomGenerator& random) {
    Samples noise(count);
    std::ranges::generate(noise, [&] { return random.Range(-1.0f, 1.0f); });
    return noise;
}

Samples Wander(size_t count, float hz, RandomGenerator& random) {
    // At 2 Hz, three seconds get 6 knots. There are at least two, so that a short or slow line
    // still moves.
    const auto turns = static_cast<size_t>(static_cast<double>(count) * hz / SoundSampleRate);
    const Samples knots = WhiteNoise(std::max<size_t>(turns, 2), random);
    Samples line(count);
    for (size_t i = 0; i < count; ++i) {
        // Multiplied before dividing, so the knots spread evenly over the whole length and the
        // index stays below their number. The knot after the last is the first, which closes the
        // ring.
        const size_t knot = i * knots.size() / count;
        const float along = static_cast<float>(i * knots.size() % count) / static_cast<float>(count);
        line[i] = Math::SmoothStep(knots[knot], knots[(knot + 1) % knots.size()], along);
    }
    return line;
}

void Scale(Samples& samples, float gain) {
    for (float& sample : samples)
        sample *= gain;
}

void FadeOut(Samples& samples, float seconds) {
    // A sound shorter than the fade is faded over its whole length.
    const size_t count = std::min(SampleCount(seconds), samples.size());
    for (size_t left = 0; left < count; ++left)
        samples[samples.size() - 1 - left] *=
            Math::SmoothStep(0, 1, static_cast<float>(left) / static_cast<float>(count));
}

void Normalize(Samples& samples) {
    if (const float rms = Rms(samples); rms > 0.0f)
        Scale(samples, 1.0f / rms);
}

// With 100 samples in the target, an offset of 90 and 30 in the source, a loop puts 10 at the end
// and 20 at the start, where Once drops the 20. A source longer than the ring laps it and adds up.
void MixInto(Samples& target, const Samples& source, float gain, size_t offset, SoundShape shape) {
    for (size_t i = 0; i < source.size() && (shape == SoundShape::Loop || offset + i < target.size()); ++i)
        target[(offset + i) % target.size()] += gain * source[i];
}

void ApplyFilter(Samples& samples, const SoundFilter& filter, SoundShape shape) {
    Require(IsAudible(filter.Hz) && filter.Q > 0.0f, "a filter's Hz or Q is out of range");
    Run(samples, shape, [c = Design(filter), first = 0.0, second = 0.0](float input) mutable {
        // `first` and `second` carry what earlier samples still add to the next two outputs, so
        // they must be updated in this order, after the output.
        const double output = Flushed((c.B0 * input + first) / c.A0);
        first = c.B1 * input - c.A1 * output + second;
        second = c.B2 * input - c.A2 * output;
        return output;
    });
}

// The line stores the output, not the input, so each repeat is itself repeated. `dulled` is a
// low-pass on the way back: a damping of 0 keeps the repeats bright, and nearer to 1 they lose
// more treble.
void ApplyEcho(Samples& samples, double seconds, float feedback, float damping, SoundShape shape) {
    std::vector<double> line(std::max<size_t>(SampleCount(seconds), 1));
    Run(samples, shape, [&, cursor = size_t{0}, dulled = 0.0](float input) mutable {
        dulled = Flushed(std::lerp(line[cursor], dulled, static_cast<double>(damping)));
        const double output = line[cursor] = input + feedback * dulled;
        cursor = (cursor + 1) % line.size();
        return output;
    });
}

void Saturate(Samples& samples, float drive) {
    // Brings every sound to the same level first, so that `drive` bends it equally whatever its
    // gain was.
    Normalize(samples);
    for (float& sample : samples)
        sample = std::tanh(drive * sample);
}

Samples Reverberate(const Samples& samples, float size, SoundShape shape) {
    // In seconds, with no common measure, so that the reflections never fall into step.
    constexpr std::array WallDelays{0.0297, 0.0371, 0.0411, 0.0437, 0.0533, 0.0613};
    constexpr std::array DiffusionDelays{0.0051, 0.0077, 0.0126};
    constexpr float WallFeedback = 0.82f;
    constexpr float WallDamping = 0.35f;

    Samples hall(samples.size());
    // The walls work side by side, each on the untouched input. An echo's output contains its
    // input, so adding the samples at a gain of -1 leaves the repeats alone.
    for (const double delay : WallDelays) {
        Samples reflections = samples;
        ApplyEcho(reflections, delay * size, WallFeedback, WallDamping, shape);
        MixInto(reflections, samples, -1.0f, 0, shape);
        MixInto(hall, reflections, 1.0f / WallDelays.size(), 0, shape);
    }
    // The diffusers work one after another on the sum, each smearing what the one before has
    // smeared.
    for (const double delay : DiffusionDelays)
        Diffuse(hall, delay * size, shape);
    return hall;
}

} // namespace Orvo::Bake
