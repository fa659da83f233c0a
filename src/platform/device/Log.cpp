/*
 * One mutex guards the counts and the current sink, which Write uses in place of standard error
 * when it is set. Each Capture keeps the sink it replaced, so captures must end in the reverse of
 * the order they began.
 */
#include "platform/device/Log.h"

#include <array>
#include <cstdio>
#include <mutex>
#include <utility>

namespace Platform::Log {
namespace {

// Indexed by Level, so the order must follow the enum.
constexpr std::array Prefixes{"", "warning: ", "error: "};

// Recursive because a sink runs under the lock and may itself write to the log.
std::recursive_mutex mutex;
std::array<int, Prefixes.size()> counts{};
Capture::Sink currentSink;

} // namespace

void Write(Level level, std::string_view text) {
    const std::scoped_lock lock(mutex);
    const auto index = static_cast<size_t>(level);
    ++counts[index];
    if (currentSink)
        currentSink(level, text);
    else
        std::fprintf(stderr, "%s%.*s\n", Prefixes[index], static_cast<int>(text.size()), text.data());
}

int Count(Level level) {
    const std::scoped_lock lock(mutex);
    return counts[static_cast<size_t>(level)];
}

Capture::Capture(Sink sink) {
    const std::scoped_lock lock(mutex);
    m_previous = std::exchange(currentSink, std::move(sink));
}

Capture::~Capture() {
    const std::scoped_lock lock(mutex);
    currentSink = std::move(m_previous);
}

} // namespace Platform::Log
