/*
 * Rewrites a web address as its base plus one query name and value, optionally escaping the value.
 * TransformAddressString lets text that needs no rewriting through, then splits twice with the
 * same helper, first at the question mark and then at the equals sign. A missing separator at
 * either split is logged and gives the fixed marker instead of an exception, so callers must
 * compare against it.
 */
#include "content/secure/HttpUtils.h"

#include "core/Namespaces.h"
#include "platform/device/Log.h"
#include "platform/net/HttpMessages.h"

namespace Orvo::Utils::HttpUtils {
namespace {

constexpr const char* Invalid = "INVALID";

/// What stands before the first separator, and between the first and the second.
std::optional<std::pair<std::string, std::string>> FirstTwoParts(const std::string& text, char separator) {
    // With '.' as separator, "a.b.c" gives "a" and "b", and the rest is dropped. "a.b" gives "a"
    // and "b" as well, because substr with npos takes everything left. Without a separator there
    // is no pair.
    const size_t first = text.find(separator);
    if (first == text.npos)
        return std::nullopt;
    const std::string rest = text.substr(first + 1);
    return std::pair(text.substr(0, first), rest.substr(0, rest.find(separator)));
}

} // namespace

bool IsWebAddress(const std::string& address) {
    // The scheme must stand at the very start and in lower case.
    return address.starts_with("http://") || address.starts_with("https://");
}

std::string TransformAddressString(const std::string& originalAddress, bool urlEncodeParams) {
    if (!IsWebAddress(originalAddress) || originalAddress.find("%2f") != std::string::npos)
        return originalAddress;

    const auto address = FirstTwoParts(originalAddress, '?');
    if (!address) {
        Log::Error("Invalid split for original addresss => {0}", originalAddress);
        return Invalid;
    }
    const auto pair = FirstTwoParts(address->second, '=');
    if (!pair) {
        Log::Error("Invalid split for original path var => {0}", address->second);
        return Invalid;
    }
    const std::string result = fmt::format("{0}?{1}={2}", address->first, pair->first,
                                           urlEncodeParams ? EscapeUrl(pair->second) : pair->second);
    Log::Info("Transformed {0} ==>> {1}", originalAddress, result);
    return result;
}

} // namespace Orvo::Utils::HttpUtils
