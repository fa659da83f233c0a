// vkz-server: the stand-ins for the hosted services as a program of their own, for a game pointed at it by its
// VKZ_SERVER setting.
//
//   vkz-server --data DIR [--port N] [--content DIR]
//
// DIR keeps the backend's database; the content folder (by default the one beside the program) gives the rules
// and the published files.
#include "server/StandIns.h"

#include <cctype>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <thread>

namespace {

volatile std::sig_atomic_t g_stopping = 0;

std::filesystem::path ProgramFolder() {
    return std::filesystem::canonical("/proc/self/exe").parent_path();
}

int Usage() {
    std::fprintf(stderr, "usage: vkz-server --data DIR [--port N] [--content DIR]\n");
    return 2;
}

/// Decimal digits alone: a sign, a prefix or anything after the number is refused, as is a port past 65535.
std::optional<int> PortOf(std::string_view text) {
    int port = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front())) || error != std::errc() ||
        end != text.data() + text.size() || port > 65535)
        return std::nullopt;
    return port;
}

} // namespace

int main(int argc, char** argv) {
    Orvo::Server::StandInSettings settings{.ContentFolder = ProgramFolder() / "content"};
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (i + 1 == argc)
            return Usage();
        const char* value = argv[++i];
        if (option == "--data")
            settings.StateFolder = value;
        else if (option == "--content")
            settings.ContentFolder = value;
        else if (option == "--port") {
            const std::optional<int> port = PortOf(value);
            if (!port) {
                std::fprintf(stderr, "vkz-server: --port takes a number from 0 (any free port) to 65535, not %s\n",
                             value);
                return 2;
            }
            settings.Port = *port;
        } else {
            return Usage();
        }
    }
    if (settings.StateFolder.empty())
        return Usage();

    std::signal(SIGINT, [](int) { g_stopping = 1; });
    std::signal(SIGTERM, [](int) { g_stopping = 1; });
    try {
        Orvo::Server::StandIns services(settings);
        std::printf("vkz-server answers at %s\n", services.Origin().c_str());
        std::fflush(stdout);
        while (!g_stopping)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vkz-server: %s\n", error.what());
        return 1;
    }
    return 0;
}
