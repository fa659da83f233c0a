/*
 * Wraps OpenSSL and zlib for checksums, digests, keyed digests and random bytes. OpenSSL calls
 * that can fail go through Check, so a failure becomes an exception and not a wrong result.
 */
#include "platform/device/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <stdexcept>

namespace Platform::Crypto {
namespace {

void Check(bool succeeded) {
    if (!succeeded)
        throw std::runtime_error("The system's cryptography library refused an operation");
}

// Digest must be exactly as long as the algorithm's output, because OpenSSL is not told the size
// of the array.
template<class Digest>
Digest Hash(const EVP_MD* algorithm, ByteView bytes) {
    Digest digest{};
    Check(EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, algorithm, nullptr) == 1);
    return digest;
}

} // namespace

uint32_t Crc32(ByteView bytes, uint32_t previous) {
    // To zlib a null pointer means "start again".
    return bytes.empty() ? previous : static_cast<uint32_t>(crc32_z(previous, bytes.data(), bytes.size()));
}

Md5Digest Md5(ByteView bytes) {
    return Hash<Md5Digest>(EVP_md5(), bytes);
}

Sha256Digest Sha256(ByteView bytes) {
    return Hash<Sha256Digest>(EVP_sha256(), bytes);
}

Sha256Digest HmacSha256(ByteView key, ByteView message) {
    Sha256Digest digest{};
    // The data pointer of an empty key may be null, which OpenSSL does not take as a key of no
    // bytes. The digest only lends a valid address; with a length of 0 nothing is read from it.
    Check(EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, key.empty() ? digest.data() : key.data(), key.size(),
                    message.data(), message.size(), digest.data(), digest.size(), nullptr) != nullptr);
    return digest;
}

bool SecretsEqual(ByteView a, ByteView b) {
    // CRYPTO_memcmp takes one length for both sides, so the sizes have to match first.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

Bytes RandomBytes(size_t count) {
    Bytes bytes(count);
    Check(RAND_bytes_ex(nullptr, bytes.data(), count, 0) == 1);
    return bytes;
}

std::string RandomUuid() {
    Bytes bytes = RandomBytes(16);
    // Replaces the upper four bits and keeps the random lower ones: 0xAB becomes 0x4B.
    bytes[6] = (bytes[6] & 0x0F) | 0x40; // The version.
    bytes[8] = (bytes[8] & 0x3F) | 0x80; // The variant.
    std::string text = ToHex(bytes);
    // The positions count the dashes already inserted, so they must go in ascending order. The 32
    // digits become 36 characters.
    for (const size_t position : {8, 13, 18, 23})
        text.insert(position, 1, '-');
    return text;
}

} // namespace Platform::Crypto
