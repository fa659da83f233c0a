/*
 * Looks the logged-in profile up afresh on each call, through the online system and its login
 * aspect, and gives an empty id when the system, the aspect or the profile is absent.
 */
#include "career/online/GameFunctionCall.h"

#include "online/system/PlayerProfile.h"

namespace Orvo::VKZ {
namespace {

std::shared_ptr<BackendPlayerProfile> LoggedInProfile() {
    const Ref<OnlineSystem> online = OnlineSystem::Instance();
    const Ref<ILoginAspect> login = online ? online->GetAspect<ILoginAspect>() : nullptr;
    return login ? login->GetLoggedInProfile() : nullptr;
}

} // namespace

std::string LoggedInTitleId() {
    const auto profile = LoggedInProfile();
    return profile ? profile->TitleId : std::string();
}

std::string LoggedInPlayerId() {
    const auto profile = LoggedInProfile();
    return profile ? profile->Id : std::string();
}

} // namespace Orvo::VKZ
