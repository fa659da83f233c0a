// Unguessable texts for tokens, ids and grants, from the system's cryptographic generator.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Orvo::Server {

/// `bytes` random bytes as lower-case hexadecimal. Throws when the generator fails.
std::string RandomHex(std::size_t bytes);
/// `bytes` random bytes as upper-case hexadecimal, the form of the backend's ids.
std::string RandomId(std::size_t bytes = 8);
/// The SHA-256 digest of a text, in hexadecimal: what the database keeps of a secret.
std::string DigestHex(std::string_view text);

} // namespace Orvo::Server
