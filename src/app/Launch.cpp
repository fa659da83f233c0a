#include "app/Launch.h"

#include "platform/assets/AssetStore.h"
#include "platform/assets/delivery/CatalogList.h"
#include "platform/audio/AudioOutput.h"
#include "platform/device/Application.h"
#include "platform/device/Log.h"
#include "platform/graphics/Graphics.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputDevice.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/RuntimeSettings.h"
#include "platform/scene/Scene.h"
#include "server/StandIns.h"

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
    if (const char* server = std::getenv(ServerSetting); server && *server)
        Http().Reroute(ServicesOrigin, server);
    else
        Runtime::Install<LocalServices>(folder);
}

void OpenDevices(const WindowSettings& window) {
    Runtime::Install<Graphics>(OpenWindow(window));
    Runtime::Install<Input>(MakeSdlInputDevice());
    Runtime::Install<AudioOutput>(OpenSpeakers());
}

void OpenBootScene() {
    Runtime::Current().Configure(*Assets().Load<RuntimeSettings>(RuntimeSettings::Address));
    Scenes::LoadNow("scenes/boot");
}

} // namespace Orvo::VKZ
