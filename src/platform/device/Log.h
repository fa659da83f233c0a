// The engine log. Any thread may write; lines go to the standard error stream unless a capture is in place.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <iterator>
#include <string_view>

namespace Platform::Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view text);

/// A line is formatted in place, so that writing one of a usual length allocates nothing.
template<class... Args>
void Format(Level level, fmt::format_string<Args...> pattern, Args&&... args) {
    fmt::memory_buffer line;
    fmt::format_to(std::back_inserter(line), pattern, std::forward<Args>(args)...);
    Write(level, std::string_view(line.data(), line.size()));
}

template<class... Args>
void Info(fmt::format_string<Args...> pattern, Args&&... args) {
    Format(Level::Info, pattern, std::forward<Args>(args)...);
}

template<class... Args>
void Warning(fmt::format_string<Args...> pattern, Args&&... args) {
    Format(Level::Warning, pattern, std::forward<Args>(args)...);
}

template<class... Args>
void Error(fmt::format_string<Args...> pattern, Args&&... args) {
    Format(Level::Error, pattern, std::forward<Args>(args)...);
}

/// How many lines of a level have been written since the program started.
int Count(Level level);

/// Takes every line in place of the standard error stream for as long as it lives. Captures nest.
class Capture {
public:
    using Sink = std::function<void(Level, std::string_view)>;

    explicit Capture(Sink sink);
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

private:
    Sink m_previous;
};

} // namespace Platform::Log
