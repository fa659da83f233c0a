#include "app/Launch.h"

#include "platform/assets/AssetStore.h"
#include "platform/assets/delivery/CatalogList.h"
#include "platform/audio/AudioOutput.h"
#include "platform/device/Application.h"
#include "platform/graphics/Graphics.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputDevice.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/RuntimeSettings.h"
#include "platform/scene/Scene.h"
#include "server/LocalServer.h"
#include "server/ads/AdNetworkService.h"
#include "server/content/ContentService.h"

namespace Orvo::VKZ {
namespace {

/// Stands in for the hosted services for as long as the Runtime lives.
class LocalServices final : public Service {
public:
    explicit LocalServices(const std::filesystem::path& contentFolder)
        : m_content(m_server, {.Folder = contentFolder / "cdn"}), m_adverts(m_server, {}) {
        m_server.Start();
        Http().Reroute("https://services.vkz.invalid", m_server.Origin());
    }

private:
    Server::LocalServer m_server;
    Server::ContentService m_content;
    Server::AdNetworkService m_adverts; ///< Its grant comes with the backend.
};

} // namespace

void OpenShippedContent() {
    OpenContent(Application::ProgramFolder() / "content");
}

void OpenContent(const std::filesystem::path& folder) {
    Runtime::Use<CatalogList>().OpenShipped(folder);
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
