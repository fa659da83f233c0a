/*
 * Takes a Runtime from empty to the boot scene in order: the shipped content, the local server
 * that answers for the hosted services, the devices, then the scene. The steps install their
 * services in the current Runtime or look them up there, so one must exist first. The server reads
 * the advert time on its own threads from a value that the game loop stores at the input phase.
 * RunLogIn stands apart: it needs no Runtime, and the sink it gives keeps the log file open.
 */
#include "app/Launch.h"

#include "platform/assets/AssetStore.h"
#include "platform/assets/delivery/CatalogList.h"
#include "platform/audio/AudioOutput.h"
#include "platform/device/Application.h"
#include "platform/device/Clock.h"
#include "platform/device/Files.h"
#include "platform/device/Log.h"
#include "platform/graphics/Graphics.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputDevice.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/RuntimeSettings.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "server/StandIns.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace Orvo::VKZ {
namespace {

// The .invalid ending is reserved and never resolves, so requests to this origin depend on a
// Reroute.
constexpr const char* ServicesOrigin = "https://services.vkz.invalid";
/// The setting that points the game at a server of its own, such as a vkz-server: "http://127.0.0.1:8080".
constexpr const char* ServerSetting = "VKZ_SERVER";

/// Stands in for the hosted services for as long as the Runtime lives.
class LocalServices final : public Service {
public:
    LocalServices(const std::filesystem::path& contentFolder, const std::filesystem::path& builtFolder)
        : m_standIns({.ContentFolder = contentFolder,
                      .StateFolder = Application::PersistentDataFolder() / "server",
                      .BuiltFolder = builtFolder,
                      .Log = [](const std::string& line) { Log::Error("{0}", line); },
                      .Adverts = {.Now = [this] { return AdvertClock(); }}}) {
        // The server's origin can be asked for only after m_standIns is built, so this belongs in
        // the body.
        Http().Reroute(ServicesOrigin, m_standIns.Origin());
    }

    Server::StandIns& StandIns() { return m_standIns; }

    void OnPhase(FramePhase phase) override {
        if (phase == FramePhase::Input)
            m_realSeconds.store(Time::PreciseRealNow());
    }

private:
    /// The network inside the game counts an advert's length by the game's real time, as the video plays by it: the
    /// loop's own measure of the time that has passed, which a test runs faster. Read on the server's threads.
    std::chrono::steady_clock::time_point AdvertClock() const {
        // Only differences between these times mean anything: they count from the game's zero, not
        // from the steady clock's.
        return std::chrono::steady_clock::time_point(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(m_realSeconds.load())));
    }

    // Must stay declared before m_standIns: members are built in this order and destroyed in
    // reverse, so the clock that the server calls has its value for the server's whole life.
    std::atomic<double> m_realSeconds{0.0};
    Server::StandIns m_standIns;
};

} // namespace

void OpenShippedContent() {
    OpenContent(Application::ProgramFolder() / "content");
}

void OpenContent(const std::filesystem::path& folder) {
    Runtime::Use<CatalogList>().OpenShipped(folder);
    OpenLocalServices(folder);
}

void OpenLocalServices(const std::filesystem::path& contentFolder, const std::filesystem::path& builtFolder) {
    // An empty setting counts as none. The Find keeps a second call in the same Runtime from
    // starting another server.
    if (const char* server = std::getenv(ServerSetting); server && *server)
        Http().Reroute(ServicesOrigin, server);
    else if (!Runtime::Find<LocalServices>())
        Runtime::Install<LocalServices>(contentFolder, builtFolder);
}

Server::StandIns* LocalServicesOfThisRun() {
    LocalServices* services = Runtime::Find<LocalServices>();
    return services ? &services->StandIns() : nullptr;
}

void OpenDevices(const WindowSettings& window) {
    Runtime::Install<Graphics>(OpenWindow(window));
    Runtime::Install<Input>(MakeSdlInputDevice());
    Runtime::Install<AudioOutput>(OpenSpeakers());
}

Log::Capture::Sink RunLogIn(const std::filesystem::path& folder, int keptRuns) {
    constexpr size_t MostBytes = 8 << 20;
    constexpr std::string_view Prefix = "vkz_";
    // Static, so that the sink can index them without capturing them. Their order must be that of
    // Log::Level, whose value is the index.
    static constexpr std::array<std::string_view, 3> Prefixes{"", "warning: ", "error: "};
    static constexpr std::array<std::string_view, 3> Names{"Info", "Warning", "Error"};

    // The names hold the start's date and time, so that their order is the runs' order.
    std::error_code error;
    // A folder that cannot be made does not stop the game: listing it gives no entries, and the
    // failed fopen below reports it.
    std::filesystem::create_directories(folder, error);
    std::vector<std::filesystem::path> earlier;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (const std::string name = entry.path().filename().string();
            entry.is_regular_file(error) && name.starts_with(Prefix) && name.ends_with(".txt"))
            earlier.push_back(entry.path());
    std::ranges::sort(earlier);
    // One place is left for this run's file: with 12 earlier files and keptRuns 10, 9 stay and the
    // 3 oldest go. With keptRuns at 0 or 1, all the earlier ones go.
    const size_t removed = earlier.size() - std::min(earlier.size(), static_cast<size_t>(std::max(keptRuns - 1, 0)));
    for (size_t i = 0; i < removed; ++i)
        std::filesystem::remove(earlier[i], error);

    struct File {
        std::FILE* Handle = nullptr;
        size_t Written = 0;
        ~File() {
            if (Handle)
                std::fclose(Handle);
        }
    };
    auto file = std::make_shared<File>();
    const std::filesystem::path path =
        folder / fmt::format("{}{}.txt", Prefix, Clock::LocalNow().ToString("yyyy-MM-dd_HH-mm-ss"));
    // Appending, so that two runs started within the same second share a file rather than one losing the other's.
    file->Handle = std::fopen(path.c_str(), "a");
    if (file->Handle)
        std::setvbuf(file->Handle, nullptr, _IOLBF, 0);
    else
        std::fprintf(stderr, "warning: this run's log cannot be written to %s: %s\n", path.c_str(),
                     std::strerror(errno));

    // Holding the shared pointer keeps the file open until the last copy of the sink is gone.
    return [file](Log::Level level, std::string_view text) {
        const auto index = static_cast<size_t>(level);
        std::fprintf(stderr, "%s%.*s\n", Prefixes[index].data(), static_cast<int>(text.size()), text.data());
        if (!file->Handle || file->Written >= MostBytes)
            return;
        std::string line =
            fmt::format("[{}] [{}] : {}\n", Clock::LocalNow().ToString("yyyy-MM-dd HH:mm:ss"), Names[index], text);
        file->Written += line.size();
        // The line that crosses the limit is still written whole and carries the notice, which
        // appears once because later lines return above.
        if (file->Written >= MostBytes)
            line += "The log is full: the rest of this run goes to the standard error stream only.\n";
        if (std::fwrite(line.data(), 1, line.size(), file->Handle) != line.size()) {
            std::fprintf(stderr, "warning: this run's log stops here: %s\n", std::strerror(errno));
            // Counts the file as full, so that later lines skip it and the warning is not
            // repeated.
            file->Written = MostBytes;
        }
    };
}

void OpenBootScene() {
    // The settings are applied before the scene loads, so that it starts under them.
    Runtime::Current().Configure(*Assets().Load<RuntimeSettings>(RuntimeSettings::Address));
    Scenes::LoadNow("scenes/boot");
}

} // namespace Orvo::VKZ
