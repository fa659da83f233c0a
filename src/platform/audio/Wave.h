// Sampled sound in memory, and its form as a WAV file.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct Wave {
    int SampleRate = 44100;       ///< Frames a second.
    int Channels = 1;             ///< 1 or 2. Only a wave of one channel can be heard from a direction.
    std::vector<int16_t> Samples; ///< Frame by frame, left before right.

    size_t FrameCount() const { return Samples.size() / static_cast<size_t>(Channels); }
    double Seconds() const { return static_cast<double>(FrameCount()) / SampleRate; }

    bool operator==(const Wave&) const = default;
};

/// Says what is wrong with a WAV file; the caller adds which file it was.
class WavError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads mono or stereo samples that are 8, 16, 24 or 32-bit integers or 32-bit floats. Throws WavError.
Wave DecodeWav(std::string_view file);
std::string EncodeWav(const Wave& wave);

/// The nearest 16-bit sample to a level in -1..1. Louder levels are clipped, and NaN is silence.
int16_t ToSample(float level);

} // namespace Platform
