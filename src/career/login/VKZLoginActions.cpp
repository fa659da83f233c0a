/*
 * Runs login and logout as coroutines that call the login aspect, wait for its result and turn it
 * into one graph event. A successful login first copies the server's answer into the game
 * database. A failed one is logged and its inner error code picks the event. Without an online
 * system or login aspect, both actions mark the result as failed themselves.
 */
#include "career/login/VKZLoginActions.h"

#include "career/login/VKZLoginAspect.h"
#include "core/settings/DeviceIDManager.h"
#include "db/VKZGameDBSystem.h"

namespace Orvo::VKZ {
namespace {

// Gives null when either the online system or the aspect is absent; both `Run` methods test for
// it.
VKZLoginAspect* Aspect() {
    const Ref<VKZOnlineSystem> online = VKZOnlineSystem::Instance();
    const Ref<VKZLoginAspect> aspect = online ? online->GetAspect<VKZLoginAspect>() : nullptr;
    return aspect ? &*aspect : nullptr;
}

/// The code of the result's inner error; none without one.
ServiceErrorCodes CodeOf(const AspectOperationResult& result) {
    return result.Error && result.Error->InnerError ? result.Error->InnerError->Code : ServiceErrorCodes::NONE;
}

// Replaces the earlier values rather than merging. The quest table is emptied before it is filled,
// so a repeated login does not leave the previous quests beside the new ones.
void Install(const VKZLoginAspectOperationResult& result) {
    GameDBSystem& database = *GameDBSystem::Instance();
    database.BikeStatDefinition = result.BikeStatDefinition;
    database.DownloadHcPrice = result.DownloadHcPrice;
    database.ManufacturerUnlockHcPrice = result.ManufacturerUnlockHcPrice;
    database.FreeDownloadKeys = result.FreeDownloadKeys;
    VKZQuestsDBTable& quests = *database.QuestsTable();
    quests.Clear();
    for (const QuestDefinition& definition : result.QuestPack.Quests)
        quests.AddItem(VKZQuestDBItem::Create(definition));
}

} // namespace

REFLECT(VKZLoginFSMAction, FsmAction) {
    FIELD(successEvent);
    FIELD(failureEvent);
    FIELD(DeviceIdMismatchEvent);
    FIELD(OutdatedVersionEvent);
    FIELD(ForceDevice);
}

REFLECT(VKZLogoutFSMAction, FsmAction) {
    FIELD(successEvent);
    FIELD(failureEvent);
    FIELD(DeviceIdMismatchEvent);
}

Step<> VKZLoginFSMAction::Run() {
    // The aspect writes its outcome into this shared result, which is therefore read only after
    // the `co_await` has returned.
    const auto result = std::make_shared<VKZLoginAspectOperationResult>();
    const VKZLoginArguments args{.DeviceId = DeviceIDManager::GetDeviceID(), .Force = ForceDevice.Value()};
    if (VKZLoginAspect* aspect = Aspect())
        co_await aspect->Login(args, result);
    else
        result->Success = false;
    if (result->Success) {
        // Installed before the event goes out, so that the state it leads to finds the new prices
        // and quests in the database.
        Install(*result);
        Send(successEvent);
        co_return;
    }
    Log::Error("{0}", result->ToString());
    // A result with no inner error counts as `NONE` and ends in `failureEvent`, like each code
    // that has no case here.
    switch (CodeOf(*result)) {
    case ServiceErrorCodes::OUTDATED_APP_VERSION: Send(OutdatedVersionEvent); break;
    case ServiceErrorCodes::DEVICE_ID_MISMATCH: Send(DeviceIdMismatchEvent); break;
    default: Send(failureEvent); break;
    }
}

Step<> VKZLogoutFSMAction::Run() {
    const auto result = std::make_shared<VKZLogoutAspectOperationResult>();
    const VKZLogoutArguments args{.DeviceId = DeviceIDManager::GetDeviceID()};
    if (VKZLoginAspect* aspect = Aspect())
        co_await aspect->Logout(args, result);
    else
        result->Success = false;
    if (result->Success) {
        Send(successEvent);
        co_return;
    }
    Log::Error("{0}", result->ToString());
    // Logout has no event of its own for an outdated version, so that code also ends in
    // `failureEvent`.
    Send(CodeOf(*result) == ServiceErrorCodes::DEVICE_ID_MISMATCH ? DeviceIdMismatchEvent : failureEvent);
}

} // namespace Orvo::VKZ
