#include "app/Launch.h"

#include "platform/assets/AssetStore.h"
#include "platform/assets/delivery/CatalogList.h"
#include "platform/audio/AudioOutput.h"
#include "platform/device/Application.h"
#include "platform/graphics/Graphics.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputDevice.h"
#include "platform/scene/RuntimeSettings.h"
#include "platform/scene/Scene.h"

namespace Orvo::VKZ {

void OpenShippedContent() {
    Runtime::Use<CatalogList>().OpenShipped(Application::ProgramFolder() / "content");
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
