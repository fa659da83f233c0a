/*
 * Fetches the user info and writes it over the game's local state. Run awaits Refresh and sends
 * the matching event; Refresh numbers each read, asks the user-info aspect and hands a successful
 * result to Apply. The counters belong to the file and not to an action, so reads started by
 * different graphs are ordered against each other.
 */
#include "career/userinfo/VKZGetUserInfoFSMAction.h"

#include "career/garage/VKZDBOnlineInventoryItemsTable.h"
#include "career/profile/DriverProfileDataController.h"
#include "db/VKZGameDBSystem.h"
#include "online/system/OnlineSystem.h"
#include "online/system/PlayerProfile.h"

namespace Orvo::VKZ {

REFLECT(VKZGetUserInfoFSMAction, FsmAction) {
    FIELD(OnSuccess);
    FIELD(OnFailure);
}

namespace {

/// Counts the reads as they start, and names the last one written.
std::uint64_t ReadsStarted = 0;
// Say reads 1 and 2 overlap. If 2 ends first, this becomes 2, and read 1 is dropped because 1 > 2
// is false. If 1 ends first, both are written, 2 over 1. A failed read leaves the number alone, so
// an earlier one can still be written.
std::uint64_t LastReadWritten = 0;

} // namespace

Step<> VKZGetUserInfoFSMAction::Run() {
    Send(co_await Refresh() ? OnSuccess : OnFailure);
}

Step<bool> VKZGetUserInfoFSMAction::Refresh() {
    const std::uint64_t read = ++ReadsStarted;
    const Ref<VKZOnlineSystem> online = VKZOnlineSystem::Instance();
    const Ref<UserInfoAspect> aspect = online ? online->GetAspect<UserInfoAspect>() : nullptr;
    const std::shared_ptr<BackendPlayerProfile> profile = aspect ? aspect->GetLoggedInProfile() : nullptr;
    const auto result = std::make_shared<UserInfoAspect::UserInfoAspectOperationResult>();
    // The combined request is the backend player's, by his player id, unlike the server functions.
    if (aspect)
        co_await aspect->GetPlayerInfo(profile ? profile->Id : std::string(), result);
    else
        result->Success = false;
    if (!result->Success) {
        Log::Error("GetUserInfo failed {0}", result->Error ? result->Error->ToString() : std::string());
        co_return false;
    }
    if (read > LastReadWritten) {
        LastReadWritten = read;
        Apply(*result, profile ? profile->DisplayName : std::string());
    }
    // Also true for a read that was dropped: newer data is already in place, so the graph can go
    // on.
    co_return true;
}

void VKZGetUserInfoFSMAction::Apply(const UserInfoAspect::UserInfoAspectOperationResult& info,
                                    const std::string& displayName) {
    DriverProfileDataController& profile = *DriverProfileDataController::Get();
    profile.SetDisplayName(displayName);
    profile.SetSC(info.SC);
    profile.SetHC(info.HC);
    profile.SetXP(info.XP);
    profile.SetLevelData(info.DriverLeveData);
    profile.SetBikeStatus(info.BikeStatus);
    profile.SetGlobalStats(info.GlobalStats);
    profile.SetOneTimePurchases(info.OneTimePurchases);
    profile.SetPerDeviceDataMap(info.PerDeviceDataMap);
    profile.SetUnlockedDriversData(info.UnlockedDrivers);

    GameDBSystem& database = *GameDBSystem::Instance();
    VKZDBOnlineInventoryItemsTable& inventory = *database.OnlineInventoryItemsTable();
    // Cleared first, so items that the backend no longer lists disappear.
    inventory.ClearTable();
    for (const Asset<VKZDBOnlineInventoryItem>& item : info.UserInventory)
        inventory.AddItem(item);

    if (!info.QuestsProgressData)
        return;
    // Progress for an id that the quest table does not hold is skipped, and a quest that is not
    // named here keeps the progress it has.
    for (const QuestProgressData& progress : info.QuestsProgressData->ProgressPerQuest)
        if (const Asset<VKZQuestDBItem> quest = database.QuestsTable()->GetItem(ObjectId(progress.QuestId)))
            quest->ProgressData = progress;
}

} // namespace Orvo::VKZ
