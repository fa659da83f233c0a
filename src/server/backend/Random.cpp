#include "server/backend/Random.h"

#include <fmt/format.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace Orvo::Server {
namespace {

std::vector<unsigned char> RandomBytes(std::size_t count) {
    std::vector<unsigned char> bytes(count);
    if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1)
        throw std::runtime_error("The system's random generator failed");
    return bytes;
}

} // namespace

std::string RandomHex(std::size_t bytes) {
    return fmt::format("{0:02x}", fmt::join(RandomBytes(bytes), ""));
}

std::string RandomId(std::size_t bytes) {
    return fmt::format("{0:02X}", fmt::join(RandomBytes(bytes), ""));
}

std::string DigestHex(std::string_view text) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
    return fmt::format("{0:02x}", fmt::join(digest, ""));
}

} // namespace Orvo::Server
