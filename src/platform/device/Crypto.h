// Checksums, digests and random bytes that are fit for secrets. Any thread may call these.
#pragma once

#include "platform/device/Bytes.h"

#include <array>

namespace Platform::Crypto {

using Md5Digest = std::array<uint8_t, 16>;
using Sha256Digest = std::array<uint8_t, 32>;

/// The CRC-32 of gzip and PNG; 0 for no bytes. Pass an earlier result to go on from it.
uint32_t Crc32(ByteView bytes, uint32_t previous = 0);
Md5Digest Md5(ByteView bytes);
Sha256Digest Sha256(ByteView bytes);
Sha256Digest HmacSha256(ByteView key, ByteView message);

/// Takes the same time wherever the two differ.
bool SecretsEqual(ByteView a, ByteView b);

Bytes RandomBytes(size_t count);
/// A version 4 UUID in lower case, with dashes.
std::string RandomUuid();

} // namespace Platform::Crypto
