// The gzip format (RFC 1952), in memory. Any thread may call these.
#pragma once

#include "platform/device/Bytes.h"

namespace Platform::Gzip {

inline constexpr size_t DefaultMaxSize = size_t{256} << 20;

/// The same bytes always give the same stream.
Bytes Compress(ByteView bytes);
/// None unless the input is exactly one whole, undamaged stream of at most `maxSize` unpacked bytes.
std::optional<Bytes> Decompress(ByteView packed, size_t maxSize = DefaultMaxSize);

} // namespace Platform::Gzip
