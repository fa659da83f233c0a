/*
 * Answers questions about the time through one process-wide clock, which is the system's unless
 * another is installed. The static functions find that clock and call its virtual methods, so
 * replacing it changes them all.
 */
#include "platform/device/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace Platform {
namespace {

// Not owned: whoever installs a clock must put the previous one back before its own is destroyed.
std::atomic<const Clock*> installed = nullptr;

const Clock& Current() {
    static const Clock system;
    const Clock* clock = installed;
    return clock ? *clock : system;
}

} // namespace

DateTime Clock::UtcNow() {
    return Current().ReadUtc();
}

DateTime Clock::ToLocal(DateTime utc) {
    return utc + Current().OffsetAt(utc);
}

DateTime Clock::ToUtc(DateTime local) {
    // The offset depends on the very moment that is sought, so estimate that first.
    const DateTime estimate = local - Current().OffsetAt(local);
    // Take a zone that goes from +1 to +2 at 01:00 UTC. For 01:30 local the first lookup gives +2
    // and an estimate of 23:30 the day before; there the offset is +1, which gives the right
    // 00:30.
    return local - Current().OffsetAt(estimate);
}

DateTime Clock::ReadUtc() const {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>;
    const auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime::UnixEpoch() + TimeSpan::FromTicks(sinceEpoch.count());
}

TimeSpan Clock::OffsetAt(DateTime utc) const {
    const std::time_t seconds = utc.UnixSeconds();
    std::tm local{};
    return localtime_r(&seconds, &local) ? TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff)) : TimeSpan::Zero;
}

const Clock* Clock::Install(const Clock* clock) {
    return installed.exchange(clock);
}

} // namespace Platform
