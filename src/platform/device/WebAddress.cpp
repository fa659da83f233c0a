/*
 * Open refuses whatever is not an http or https address, then passes the rest to the opener set by
 * SetOpener or, without one, to xdg-open in a process of its own. True from the desktop path means
 * only that this process started; a later failure reaches the log from a detached thread, not the
 * caller.
 */
#include "platform/device/WebAddress.h"

#include "platform/device/Log.h"

#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace Platform::WebAddress {
namespace {

// A local static exists from its first use, whatever the order in which other globals are set up.
std::function<bool(std::string_view)>& CustomOpener() {
    static std::function<bool(std::string_view)> opener;
    return opener;
}

bool IsWebAddress(std::string_view address) {
    const bool scheme = address.starts_with("https://") || address.starts_with("http://");
    // The length is given because the literal begins with a null, which would otherwise end it. In
    // the address, a null would cut the argument short.
    return scheme && address.find_first_of(std::string_view("\0\n\r", 3)) == std::string_view::npos;
}

bool OpenOnDesktop(std::string_view address) {
    std::string program = "xdg-open";
    // Copied because the view need not end in a null, and the argument list takes writable
    // characters.
    std::string argument(address);
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // Where nothing opens the page, the log says so: the player saw nothing happen.
    if (const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ); error != 0) {
        Log::Warning("Cannot open {}: {} cannot be started ({})", address, program, std::strerror(error));
        return false;
    }
    // The opener hands the address on and ends; a thread of its own collects it, so that no zombie is left.
    std::thread([child, program, argument] {
        // The captures are copies, since OpenOnDesktop has usually returned by now.
        int status = 0;
        if (waitpid(child, &status, 0) != child || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            return;
        if (WIFEXITED(status))
            Log::Warning("No browser opened {}: {} ended with status {}", argument, program, WEXITSTATUS(status));
        else if (WIFSIGNALED(status))
            Log::Warning("No browser opened {}: {} was stopped by signal {}", argument, program, WTERMSIG(status));
    }).detach();
    return true;
}

} // namespace

bool Open(std::string_view address) {
    if (!IsWebAddress(address)) {
        Log::Warning("Not opening '{}', which is not a web address", address);
        return false;
    }
    return CustomOpener() ? CustomOpener()(address) : OpenOnDesktop(address);
}

void SetOpener(std::function<bool(std::string_view)> opener) {
    // An empty function brings the desktop opener back.
    CustomOpener() = std::move(opener);
}

std::string_view PackageIdentifier() {
    return "net.orvo.vkz";
}

} // namespace Platform::WebAddress
