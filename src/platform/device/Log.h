// The engine log. Any thread may write; lines go to the standard error stream unless a capture is in place.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string_view>

namespace Platform::Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view text);

template<class... Args>
void Info(fmt::format_string<Args...> pattern, Args&&... args) {
    Write(Level::Info, fmt::format(pattern, std::forward<Args>(args)...));
}

template<class... Args>
void Warning(fmt::format_string<Args...> pattern, Args&&... args) {
    Write(Level::Warning, fmt::format(pattern, std::forward<Args>(args)...));
}

template<class... Args>
void Error(fmt::format_string<Args...> pattern, Args&&... args) {
    Write(Level::Error, fmt::format(pattern, std::forward<Args>(args)...));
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
