#include "core/util/ShellUtils.h"

#include "core/Namespaces.h"
#include "platform/device/Application.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <future>
#include <iomanip>
#include <sstream>

namespace Orvo::Utils::ShellUtils {
namespace {

class Pipe {
public:
    Pipe() {
        if (pipe2(m_ends.data(), O_CLOEXEC) != 0)
            throw std::system_error(errno, std::generic_category(), "Cannot open a pipe");
    }
    ~Pipe() {
        close(m_ends[0]);
        CloseInlet();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    int Inlet() const { return m_ends[1]; }

    /// All that comes, until the last other writer has gone.
    std::string Drain() {
        CloseInlet();
        std::string text;
        std::array<char, 4096> chunk;
        while (const ssize_t count = read(m_ends[0], chunk.data(), chunk.size())) {
            if (count > 0)
                text.append(chunk.data(), count);
            else if (errno != EINTR)
                break;
        }
        return text;
    }

private:
    void CloseInlet() {
        if (m_ends[1] >= 0)
            close(std::exchange(m_ends[1], -1));
    }

    std::array<int, 2> m_ends{};
};

std::optional<Process> Spawn(const std::string& folder, const std::string& program, std::string_view arguments,
                             int output, int errors) {
    std::vector<std::string> words{program};
    std::istringstream line{std::string(arguments)};
    for (std::string word; line >> std::quoted(word);)
        words.push_back(word);
    std::vector<char*> pointers;
    for (std::string& word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    Process process;
    const int error = posix_spawnp(&process.Id, program.c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? std::optional(process) : std::nullopt;
}

} // namespace

int Process::WaitForExit() const {
    if (Id <= 0)
        return -1;
    int status = 0;
    while (waitpid(Id, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool RunProcess(const std::string& workingDirectory, const std::string& procName, std::string_view procArgs,
                std::string& output) {
    Pipe printed;
    Pipe errors;
    const std::optional<Process> process = Spawn(workingDirectory, procName, procArgs, printed.Inlet(), errors.Inlet());
    if (!process)
        return false;
    // Both at once: a program stops when either pipe is full.
    std::future<std::string> errorText = std::async(std::launch::async, &Pipe::Drain, &errors);
    output += printed.Drain();
    output += errorText.get();
    process->WaitForExit();
    return true;
}

bool RunProcess(const std::string& workingDirectory, const std::string& procName, std::string_view procArgs,
                Process& process) {
    const std::optional<Process> started = Spawn(workingDirectory, procName, procArgs, STDOUT_FILENO, STDERR_FILENO);
    process = started.value_or(Process());
    return started.has_value();
}

std::optional<std::string> TryGetCommandLineParam(std::string_view key) {
    const std::vector<std::string>& arguments = Application::Arguments();
    const auto found = std::ranges::find(arguments, key);
    return arguments.end() - found >= 2 ? std::optional(found[1]) : std::nullopt;
}

std::string GetCommandLineParam(std::string_view key) {
    if (std::optional<std::string> value = TryGetCommandLineParam(key))
        return std::move(*value);
    if (std::ranges::count(Application::Arguments(), key) == 0)
        throw std::runtime_error(fmt::format("No {} param specified!", key));
    throw std::runtime_error(fmt::format("Param value index for key:{} out of bounds", key));
}

} // namespace Orvo::Utils::ShellUtils
