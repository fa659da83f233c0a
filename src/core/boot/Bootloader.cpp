/*
 * Starts the first travel once the boot graph calls Boot. That activates the object of the release
 * loader, whose OnStart begins the travel, passes its configuration to the scene system and
 * disables the component. Both systems must exist by then, since their instances are used
 * unchecked.
 */
#include "core/boot/Bootloader.h"

#include "core/travel/SceneData.h"
#include "core/travel/SceneSystem.h"

namespace Orvo::Velmora {

REFLECT(Bootloader, Component) {
    FIELD(ActiveScene);
    FIELD(Scenes);
    FIELD(Configuration);
    FIELD(showLoadingAnim);
}

void Bootloader::OnStart() {
    TravelSystem::Instance()->DoTravel(ActiveScene, Scenes, showLoadingAnim);
    SceneSystem::Instance()->SceneConfiguration = Configuration;
    SetEnabled(false);
}

REFLECT(BootSelector, Component) {
    FIELD(ReleaseLoader);
    FIELD(DebugLoader);
}

void BootSelector::Boot() {
    if (ReleaseLoader && DebugLoader)
        ReleaseLoader->Owner().SetActive(true);
    else
        Log::Error("Please define a loader for Debug & Release configurations");
}

} // namespace Orvo::Velmora
