// Other programs and the command line, for development tools.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Orvo::Utils::ShellUtils {

struct Process {
    /// Returns the exit code, or -1 when the program did not end by itself. Call it once.
    int WaitForExit() const;

    int Id = -1;
};

// Both look the program up on the search path, and return whether it started. The arguments are split at blanks outside
// double quotes, and nothing else in them has a meaning. An empty working directory is the present one.

/// Waits for the end, and appends all that the program printed and then all its error text.
bool RunProcess(const std::string& workingDirectory, const std::string& procName, std::string_view procArgs,
                std::string& output);
/// Leaves the program running, on this one's terminal.
bool RunProcess(const std::string& workingDirectory, const std::string& procName, std::string_view procArgs,
                Process& process);

/// The argument after the first that equals the key.
std::optional<std::string> TryGetCommandLineParam(std::string_view key);
/// The same, but throws std::runtime_error when there is none.
std::string GetCommandLineParam(std::string_view key);

} // namespace Orvo::Utils::ShellUtils
