// Unix time, in the 32 bits that the services and the saved data use. All moments here are in UTC: pass a local one
// through Clock::ToUtc first.
#pragma once

#include "core/Namespaces.h"
#include "platform/math/TimeSpan.h"

namespace Orvo::Velmora::DateUtils {

inline DateTime EpochStart() {
    return DateTime::UnixEpoch();
}
inline DateTime FromUnixTimestamp(int seconds) {
    return DateTime::FromUnixSeconds(seconds);
}
inline int ToUnixTimestamp(DateTime value) {
    return static_cast<int>(value.UnixSeconds());
}

} // namespace Orvo::Velmora::DateUtils
