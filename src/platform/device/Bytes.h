// Raw bytes, and their text forms.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}
inline std::string_view AsText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
inline Bytes ToBytes(std::string_view text) {
    return {text.begin(), text.end()};
}

/// Two lower-case digits a byte.
std::string ToHex(ByteView bytes);

/// RFC 4648, with padding.
namespace Base64 {
std::string Encode(ByteView bytes);
/// None for anything but well-formed Base64; white space is skipped.
std::optional<Bytes> Decode(std::string_view text);
} // namespace Base64

} // namespace Platform
