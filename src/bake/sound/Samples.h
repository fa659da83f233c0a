// One channel of sound being worked on, and the few operations from which every sound is made.
//
// A loop is treated as a ring throughout: what rings on past its end comes back in at its start, so it has no seam.
#pragma once

#include "platform/math/Random.h"

#include <string>
#include <vector>

namespace Orvo::Bake {

inline constexpr int SoundSampleRate = 44100;
inline constexpr float LongestSoundSeconds = 600.0f;

using Samples = std::vector<float>;

enum class SoundShape { Once, Loop };

/// A second-order filter.
struct SoundFilter {
    enum class Kind { LowPass, HighPass, BandPass, Peak };

    Kind Type = Kind::LowPass;
    float Hz = 1000.0f;
    float Q = 0.707f;      ///< Sharpness.
    float Decibels = 0.0f; ///< How much a Peak raises its band.
};

/// Throws std::invalid_argument with the complaint unless a recipe meets the condition.
void Require(bool condition, const std::string& complaint);
/// Above 0, and low enough for the sample rate.
bool IsAudible(float hz);

size_t SampleCount(double seconds);
float FromDecibels(float decibels);
float Rms(const Samples& samples);
float PeakLevel(const Samples& samples);

Samples WhiteNoise(size_t count, Platform::RandomGenerator& random);
/// A smooth random line within -1..1 that turns about `hz` times a second and ends where it began.
Samples Wander(size_t count, float hz, Platform::RandomGenerator& random);

void Scale(Samples& samples, float gain);
/// Takes the end smoothly down to silence.
void FadeOut(Samples& samples, float seconds);
/// Scales to an RMS of 1, so that a gain means the same for any source. Silence stays as it is.
void Normalize(Samples& samples);
/// Adds `source` into `target` from an offset. What does not fit wraps round in a loop and is dropped otherwise.
void MixInto(Samples& target, const Samples& source, float gain, size_t offset, SoundShape shape);

void ApplyFilter(Samples& samples, const SoundFilter& filter, SoundShape shape);
/// Feeds the sound back into itself after a delay, each time duller: a pipe when short, an echo when long.
void ApplyEcho(Samples& samples, double seconds, float feedback, float damping, SoundShape shape);
/// Rounds off the peaks as an overdriven amplifier does. `drive` is the gain into it, for a normalised sound.
void Saturate(Samples& samples, float drive);
/// The reflections of a hall, without the direct sound. Different sizes make the two sides of a stereo pair.
Samples Reverberate(const Samples& samples, float size, SoundShape shape);

} // namespace Orvo::Bake
