/*
 * Converts bytes to hex, and to Base64 and back. Both Base64 directions work through a group of 24
 * bits, which is three bytes or four digits.
 */
#include "platform/device/Bytes.h"

#include <algorithm>

namespace Platform {
namespace {

constexpr std::string_view HexDigits = "0123456789abcdef";
constexpr std::string_view Base64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view WhiteSpace = " \t\r\n";

} // namespace

std::string ToHex(ByteView bytes) {
    std::string text;
    for (const uint8_t byte : bytes)
        text += {HexDigits[byte >> 4], HexDigits[byte & 0xF]};
    return text;
}

std::string Base64::Encode(ByteView bytes) {
    std::string text;
    for (size_t start = 0; start < bytes.size(); start += 3) {
        const size_t count = std::min<size_t>(bytes.size() - start, 3);
        uint32_t group = 0;
        for (size_t i = 0; i < count; ++i)
            group |= uint32_t{bytes[start + i]} << (16 - 8 * i);
        // A group of `count` bytes fills count + 1 digits, and '=' fills the rest. The single byte
        // 0x4D becomes the values 19 and 16, so the text is "TQ==".
        for (size_t i = 0; i < 4; ++i)
            text += i <= count ? Base64Digits[group >> (18 - 6 * i) & 0x3F] : '=';
    }
    return text;
}

std::optional<Bytes> Base64::Decode(std::string_view text) {
    Bytes bytes;
    uint32_t bits = 0;
    size_t digits = 0;
    size_t padding = 0;
    for (const char character : text) {
        if (WhiteSpace.find(character) != std::string_view::npos)
            continue;
        if (character == '=') {
            ++padding;
            continue;
        }
        const size_t value = Base64Digits.find(character);
        // A digit after padding is refused too, so '=' can only stand at the end.
        if (value == std::string_view::npos || padding > 0)
            return std::nullopt;
        // Older digits fall off the top, which is harmless because a byte needs only the last two.
        bits = bits << 6 | static_cast<uint32_t>(value);
        // Every digit but the first of its group completes a byte.
        if (const size_t place = digits++ % 4; place > 0)
            bytes.push_back(static_cast<uint8_t>(bits >> (6 - 2 * place)));
    }
    // Refuses a group with a single digit, as "T===" has three signs of padding.
    if (padding > 2 || (digits + padding) % 4 != 0)
        return std::nullopt;
    return bytes;
}

} // namespace Platform
