/*
 * Copies the career data of a successful login response into the operation result, from which the
 * login action installs it in the game database. It also passes the backend token and device id on
 * to content delivery.
 */
#include "career/login/VKZLoginAspect.h"

#include "content/labels/AddressablesSystem.h"
#include "core/settings/DeviceIDManager.h"

namespace Orvo::VKZ {

REFLECT(VKZLoginAspectFactory, AspectFactory<VKZLoginAspect>) {}

void VKZLoginAspect::InternalOnLoginSuccess(VKZLoginAspectOperationResult& outResult,
                                            const VKZLoginResponse& inResponse) {
    outResult.BikeStatDefinition = inResponse.BikeStatDefinition;
    outResult.QuestPack = inResponse.QuestPack;
    outResult.DownloadHcPrice = inResponse.DownloadHcPrice;
    outResult.ManufacturerUnlockHcPrice = inResponse.ManufacturerUnlockHcPrice;
    outResult.FreeDownloadKeys = inResponse.FreeDownloadKeys;
    const std::shared_ptr<BackendPlayerProfile> profile = GetLoggedInProfile();
    // Skipped when there is no content system. The device id comes from the same source as the one
    // the login action sends.
    if (const Ref<AddressablesSystem> content = AddressablesSystem::Instance())
        content->SetBackendParams(profile ? profile->EntityToken : "", DeviceIDManager::GetDeviceID());
}

} // namespace Orvo::VKZ
