/*
 * Pump feeds the whole input to zlib and gathers the output chunk by chunk, for both directions.
 * Compress and Decompress prepare the stream, and the guard frees it on every way out, exceptions
 * included. Compress throws when it fails, whereas unusable packed data gives none.
 */
#include "platform/device/Gzip.h"

#define ZLIB_CONST
#include <zlib.h>

#include <array>
#include <limits>
#include <memory>
#include <stdexcept>

namespace Platform::Gzip {
namespace {

// Adding 16 makes zlib use the gzip header and trailer instead of its own.
constexpr int GzipWindowBits = MAX_WBITS + 16;
constexpr int MemoryLevel = 8;
// zlib counts the input in a uInt, so a larger size would be cut short by the cast.
constexpr size_t MaxInputSize = std::numeric_limits<uInt>::max();

using StreamGuard = std::unique_ptr<z_stream, int (*)(z_stream*)>;

/// Runs the whole input through deflate or inflate.
std::optional<Bytes> Pump(z_stream& stream, int (*process)(z_stream*, int), int flush, ByteView input, size_t maxSize) {
    if (input.size() > MaxInputSize)
        return std::nullopt;
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(input.size());

    Bytes output;
    std::array<uint8_t, 16 * 1024> chunk;
    int status = Z_OK;
    // 40 KiB of output takes three turns, of 16, 16 and 8 KiB, and the last returns Z_STREAM_END.
    // Truncated input ends the loop with an error status once no progress is possible.
    while (status == Z_OK) {
        stream.next_out = chunk.data();
        stream.avail_out = chunk.size();
        status = process(&stream, flush);
        output.insert(output.end(), chunk.data(), stream.next_out);
        // Checked at each chunk, so that a small input cannot unpack far beyond the limit.
        if (output.size() > maxSize)
            return std::nullopt;
    }
    if (status != Z_STREAM_END || stream.avail_in != 0)
        return std::nullopt;
    return output;
}

} // namespace

Bytes Compress(ByteView bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, MemoryLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        throw std::bad_alloc();
    const StreamGuard guard(&stream, deflateEnd);
    std::optional<Bytes> packed = Pump(stream, deflate, Z_FINISH, bytes, std::numeric_limits<size_t>::max());
    if (!packed)
        throw std::length_error("Too many bytes to compress at once");
    return std::move(*packed);
}

std::optional<Bytes> Decompress(ByteView packed, size_t maxSize) {
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK)
        throw std::bad_alloc();
    const StreamGuard guard(&stream, inflateEnd);
    return Pump(stream, inflate, Z_NO_FLUSH, packed, maxSize);
}

} // namespace Platform::Gzip
