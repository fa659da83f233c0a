/*
 * Makes and checks a keyed signature over a path and its expiry text. IsGenuine recomputes what
 * Sign would give and compares; whether the expiry has passed is left to the caller.
 */
#include "server/content/PathSigner.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>

namespace Orvo::Server {

PathSigner::PathSigner() {
    if (RAND_bytes(m_key.data(), static_cast<int>(m_key.size())) != 1)
        throw std::runtime_error("No random bytes for the signing key");
}

// For path "a" and expiry "123" the signed text is "1:a123"; for "a1" and "23" it is "2:a123".
std::string PathSigner::Sign(std::string_view path, std::string_view expiry) const {
    // The length keeps the two fields from trading characters.
    const std::string message = fmt::format("{0}:{1}{2}", path.size(), path, expiry);
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    if (!HMAC(EVP_sha256(), m_key.data(), static_cast<int>(m_key.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest.data(), nullptr))
        throw std::runtime_error("The path could not be signed");
    return fmt::format("{0:02x}", fmt::join(digest, ""));
}

bool PathSigner::IsGenuine(std::string_view path, std::string_view expiry, std::string_view signature) const {
    const std::string expected = Sign(path, expiry);
    // The sizes must match first, because CRYPTO_memcmp reads the same number of bytes from both
    // sides.
    return signature.size() == expected.size() &&
           CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) == 0;
}

} // namespace Orvo::Server
