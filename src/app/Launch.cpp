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
#include "server/StandIns.h"

#include <cstdio>
#include <cstdlib>

namespace Orvo::VKZ {
namespace {

constexpr const char* ServicesOrigin = "https://services.vkz.invalid";
/// The setting that points the game at a server of its own, such as a vkz-server: "http://127.0.0.1:8080".
constexpr const char* ServerSetting = "VKZ_SERVER";

/// Stands in for the hosted services for as long as the Runtime lives.
class LocalServices final : public Service {
public:
    explicit LocalServices(const std::filesystem::path& contentFolder)
        : m_standIns({.ContentFolder = contentFolder,
                      .StateFolder = Application::PersistentDataFolder() / "server",
                      .Log = [](const std::string& line) { Log::Error("{0}", line); }}) {
        Http().Reroute(ServicesOrigin, m_standIns.Origin());
    }

private:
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

void OpenLocalServices(const std::filesystem::path& contentFolder) {
    if (const char* server = std::getenv(ServerSetting); server && *server)
        Http().Reroute(ServicesOrigin, server);
    else if (!Runtime::Find<LocalServices>())
        Runtime::Install<LocalServices>(contentFolder);
}

void OpenDevices(const WindowSettings& window) {
    Runtime::Install<Graphics>(OpenWindow(window));
    Runtime::Install<Input>(MakeSdlInputDevice());
    Runtime::Install<AudioOutput>(OpenSpeakers());
}

Log::Capture::Sink ErrorsAlsoTo(std::filesystem::path file) {
    constexpr int MostKept = 500;
    return [file = std::move(file), kept = 0](Log::Level level, std::string_view text) mutable {
        constexpr std::string_view prefixes[] = {"", "warning: ", "error: "};
        std::fprintf(stderr, "%s%.*s\n", prefixes[static_cast<size_t>(level)].data(), static_cast<int>(text.size()),
                     text.data());
        if (level != Log::Level::Error || kept >= MostKept)
            return;
        ++kept;
        const std::string line = fmt::format("[{0}] {1}\n", Clock::LocalNow().ToString("yyyy-MM-dd HH:mm:ss"), text);
        if (const Files::Result written = Files::Append(file, AsBytes(line)); !written) {
            std::fprintf(stderr, "error: %s\n", written.Error.c_str());
            kept = MostKept;
        }
    };
}

void OpenBootScene() {
    Runtime::Current().Configure(*Assets().Load<RuntimeSettings>(RuntimeSettings::Address));
    Scenes::LoadNow("scenes/boot");
}

} // namespace Orvo::VKZ
