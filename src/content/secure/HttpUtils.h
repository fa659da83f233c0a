#pragma once

#include <string>

namespace Orvo::Utils::HttpUtils {

bool IsWebAddress(const std::string& address);

/// Cuts a web address down to its first query pair, whose value it may escape. "INVALID" when there is no such pair;
/// anything that is not a web address, or is escaped already, stays as it is. Both addresses are logged, so this is
/// not for signed ones.
std::string TransformAddressString(const std::string& originalAddress, bool urlEncodeParams);

inline std::string TransformAddressStringEncoded(const std::string& originalAddress) {
    return TransformAddressString(originalAddress, true);
}

inline std::string TransformAddressStringNoEncode(const std::string& originalAddress) {
    return TransformAddressString(originalAddress, false);
}

} // namespace Orvo::Utils::HttpUtils
