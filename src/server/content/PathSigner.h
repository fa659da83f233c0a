// Signs a content path together with the time at which access to it ends. The key is drawn at random and never leaves
// the object, so signatures are worthless once the server has stopped.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Orvo::Server {

class PathSigner {
public:
    PathSigner();

    /// HMAC-SHA-256, in hexadecimal.
    std::string Sign(std::string_view path, std::string_view expiry) const;
    bool IsGenuine(std::string_view path, std::string_view expiry, std::string_view signature) const;

private:
    std::array<unsigned char, 32> m_key{};
};

} // namespace Orvo::Server
