// Odds and ends that several subsystems share.
#pragma once

#include "core/Namespaces.h"
#include "platform/device/Bytes.h"

namespace Platform {
class Texture;
}

namespace Orvo::Utils::GameUtils {

constexpr bool isDeruze() {
    return false;
}

/// 32 lower-case hexadecimal digits.
std::string MD5Sum(ByteView bytes);
inline std::string MD5Sum(std::string_view text) {
    return MD5Sum(AsBytes(text));
}

/// The texture as a file of the kind that the address ends with: "png", "jpg" or "tga". None for any other.
std::optional<Bytes> GetTextureBytes(const Texture& texture, std::string_view uri);

/// Into 0..indexMax - 1; negative indices count from the end. Throws std::out_of_range unless indexMax is positive.
int WrapIndex(int index, int indexMax);

/// None, always: downloads keep the system's own validation of certificates.
constexpr std::nullptr_t GetCertificateHandler() {
    return nullptr;
}

} // namespace Orvo::Utils::GameUtils
