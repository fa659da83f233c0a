/*
 * Turns WAV files into 16-bit samples and back. Decoding looks up the format chunk, checks it,
 * then looks up the data chunk and converts it sample by sample; whatever it cannot handle ends in
 * a WavError. Encoding writes one fixed layout of plain 16-bit integers, which decoding reads back
 * unchanged if the wave's rate and channel count are among the supported ones.
 */
#include "platform/audio/Wave.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace Platform {

namespace {

enum class Encoding : uint16_t { Integer = 1, Float = 3, Extensible = 0xFFFE };

constexpr size_t FileHeaderSize = 12;
constexpr size_t ChunkHeaderSize = 8;
constexpr size_t PlainFormatSize = 16;
constexpr size_t ExtensibleFormatSize = 40;
constexpr size_t ExtensibleEncodingOffset = 24;
constexpr uint32_t LowestSampleRate = 1000;
constexpr uint32_t HighestSampleRate = 384000;

struct SampleFormat {
    Encoding Kind = Encoding::Integer;
    uint32_t Channels = 0;
    uint32_t SampleRate = 0;
    uint32_t Bits = 0;
};

// Joins up to four bytes, lowest first: 0x44 0xAC gives 0xAC44, which is 44100. The caller makes
// sure that the bytes are there.
uint32_t ReadLittleEndian(std::string_view bytes, size_t offset, size_t size) {
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i)
        value |= uint32_t{static_cast<uint8_t>(bytes[offset + i])} << (8 * i);
    return value;
}

// Writes the lowest `size` bytes of the value and drops the rest.
void AppendLittleEndian(std::string& bytes, size_t value, size_t size) {
    for (size_t i = 0; i < size; ++i)
        bytes += static_cast<char>(value >> (8 * i));
}

// Walks the chunks from the start on each call, so their order in the file does not matter and the
// first of a name wins. A chunk that runs past the end throws even if it is not the one sought.
std::string_view FindChunk(std::string_view file, std::string_view name) {
    for (size_t offset = FileHeaderSize; offset + ChunkHeaderSize <= file.size();) {
        const size_t size = ReadLittleEndian(file, offset + 4, 4);
        // substr shortens the body at the end of the file, which is how the next check notices
        // missing bytes.
        const std::string_view body = file.substr(offset + ChunkHeaderSize, size);
        if (body.size() < size)
            throw WavError(fmt::format("the file is cut short by {} bytes", size - body.size()));
        if (file.substr(offset, 4) == name)
            return body;
        // Chunks begin at even offsets, so an odd body has a byte of padding that its size leaves
        // out: a body of 5 bytes moves on by 8 + 5 + 1 = 14.
        offset += ChunkHeaderSize + size + size % 2;
    }
    throw WavError(fmt::format("there is no '{}' chunk", name));
}

SampleFormat ReadFormat(std::string_view chunk) {
    if (chunk.size() < PlainFormatSize)
        throw WavError("the format chunk is too short");
    SampleFormat format{.Kind = static_cast<Encoding>(ReadLittleEndian(chunk, 0, 2)),
                        .Channels = ReadLittleEndian(chunk, 2, 2),
                        .SampleRate = ReadLittleEndian(chunk, 4, 4),
                        .Bits = ReadLittleEndian(chunk, 14, 2)};
    // An extensible chunk keeps the real encoding further in. One that is too short for that stays
    // Extensible, and the checks below reject it.
    if (format.Kind == Encoding::Extensible && chunk.size() >= ExtensibleFormatSize)
        format.Kind = static_cast<Encoding>(ReadLittleEndian(chunk, ExtensibleEncodingOffset, 2));

    // Only 8, 16, 24 and 32 bits pass. ConvertSample relies on this for its shift, and DecodeWav
    // for a sample size that is not zero.
    const bool isInteger =
        format.Kind == Encoding::Integer && format.Bits % 8 == 0 && format.Bits >= 8 && format.Bits <= 32;
    const bool isFloat = format.Kind == Encoding::Float && format.Bits == 32;
    if (!isInteger && !isFloat)
        throw WavError(fmt::format("encoding {} with {} bits a sample is not supported", static_cast<int>(format.Kind),
                                   format.Bits));
    if (format.Channels != 1 && format.Channels != 2)
        throw WavError(fmt::format("{} channels are not supported", format.Channels));
    if (format.SampleRate < LowestSampleRate || format.SampleRate > HighestSampleRate)
        throw WavError(fmt::format("a sample rate of {} Hz is not supported", format.SampleRate));
    return format;
}

int16_t ConvertSample(uint32_t stored, const SampleFormat& format) {
    if (format.Kind == Encoding::Float)
        return ToSample(std::bit_cast<float>(stored));
    // Silence is stored as 128, so 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
    if (format.Bits == 8) // The only size that is stored without a sign.
        return static_cast<int16_t>((static_cast<int>(stored) - 128) * 256);
    // Keeps the top 16 bits, and the cast brings the sign back: the 24-bit 0xFF8000 is shifted to
    // 0xFF80, which is -128.
    return static_cast<int16_t>(stored >> (format.Bits - 16));
}

} // namespace

// The scale is the same on both sides, so -1 gives -32767 and -32768 does not occur. NaN is caught
// first because clamp would let it through to lround, which has no defined result for it.
int16_t ToSample(float level) {
    return std::isnan(level) ? int16_t{0}
                             : static_cast<int16_t>(std::lround(std::clamp(level, -1.0f, 1.0f) * INT16_MAX));
}

Wave DecodeWav(std::string_view file) {
    // The size is checked first, since substr throws an exception of another kind when it starts
    // past the end.
    if (file.size() < FileHeaderSize || !file.starts_with("RIFF") || file.substr(8, 4) != "WAVE")
        throw WavError("this is not a WAV file");
    const SampleFormat format = ReadFormat(FindChunk(file, "fmt "));
    const std::string_view data = FindChunk(file, "data");
    const size_t sampleSize = format.Bits / 8;
    // Whole frames also mean whole samples, so the loop below cannot read past the data. In 16-bit
    // stereo a frame is 4 bytes, and 10 bytes of data are refused.
    if (data.size() % (sampleSize * format.Channels) != 0)
        throw WavError("the samples end in the middle of a frame");

    Wave wave{.SampleRate = static_cast<int>(format.SampleRate), .Channels = static_cast<int>(format.Channels)};
    wave.Samples.reserve(data.size() / sampleSize);
    for (size_t offset = 0; offset < data.size(); offset += sampleSize)
        wave.Samples.push_back(ConvertSample(ReadLittleEndian(data, offset, sampleSize), format));
    return wave;
}

std::string EncodeWav(const Wave& wave) {
    const size_t frameSize = sizeof(int16_t) * wave.Channels;
    const size_t dataSize = sizeof(int16_t) * wave.Samples.size();

    std::string file = "RIFF";
    // Counts everything after this field: 100 samples are 200 bytes of data, which gives 236 in a
    // file of 244 bytes.
    AppendLittleEndian(file, 4 + ChunkHeaderSize + PlainFormatSize + ChunkHeaderSize + dataSize, 4);
    file += "WAVEfmt ";
    AppendLittleEndian(file, PlainFormatSize, 4);
    AppendLittleEndian(file, static_cast<size_t>(Encoding::Integer), 2);
    AppendLittleEndian(file, wave.Channels, 2);
    AppendLittleEndian(file, wave.SampleRate, 4);
    AppendLittleEndian(file, wave.SampleRate * frameSize, 4);
    AppendLittleEndian(file, frameSize, 2);
    AppendLittleEndian(file, 16, 2);
    file += "data";
    // The size is always even, so no padding byte has to follow the samples.
    AppendLittleEndian(file, dataSize, 4);
    for (const int16_t sample : wave.Samples)
        AppendLittleEndian(file, static_cast<uint16_t>(sample), 2);
    return file;
}

} // namespace Platform
