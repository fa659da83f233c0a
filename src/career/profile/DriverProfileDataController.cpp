/*
 * Answers questions about the profile and applies changes to it, all through the container that
 * the base class holds. Lap times and trophies follow one pattern: find the track's entry, add one
 * if there is none, improve it if the new value is better, and otherwise return false. The device
 * map and the unlocked drivers may be absent, and queries on them then answer none or false.
 */
#include "career/profile/DriverProfileDataController.h"

#include "career/store/DBOnlineStoreItem.h"
#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/DeviceIDManager.h"
#include "db/DriverRecords.h"

namespace Orvo::VKZ {

REFLECT(DriverProfileDataController, RemoteDataController<DriverProfile>) {}

Ref<DriverProfileDataController> DriverProfileDataController::Get() {
    const Ref<PlayerDataSystem> system = PlayerDataSystem::Instance();
    return system ? system->GetController<DriverProfile>().As<DriverProfileDataController>() : nullptr;
}

std::shared_ptr<PerDeviceData> DriverProfileDataController::PerDeviceData() const {
    const auto devices = PerDeviceDataMap();
    if (!devices)
        return nullptr;
    const auto found = devices->Map.find(DeviceIDManager::GetDeviceID());
    if (found == devices->Map.end())
        return nullptr;
    // Points at the entry but shares ownership of the whole map, so the entry stays valid for the
    // caller even after a new map replaces this one.
    return {devices, &found->second};
}

TimeAttackData& DriverProfileDataController::TimeAttack() const {
    // Guarantees that the state exists before it is dereferenced. A state created here is not
    // reported as a change.
    Container()->Initialize();
    return *Container()->TimeAttackState;
}

bool DriverProfileDataController::TryGetBestTimeAttackLapForTrack(ObjectId trackId, TimeSpan& time) const {
    const auto* record = TimeAttack().GetTrackRecord(trackId);
    time = record ? TimeSpan::FromSeconds(record->Time) : TimeSpan::Zero;
    return record != nullptr;
}

bool DriverProfileDataController::TrySetBestTimeAttackLapForTrack(ObjectId trackId, ObjectId driverId, TimeSpan time) {
    auto* record = TimeAttack().GetTrackRecord(trackId);
    if (!record)
        Container()->AddTimeAttackRecord({trackId, time.TotalSeconds(), driverId});
    else if (time < TimeSpan::FromSeconds(record->Time))
        Container()->SetTimeAttackRecordTime(*record, time.TotalSeconds());
    else
        return false;
    return true;
}

bool DriverProfileDataController::TryAddTimeAttackTrophy(ObjectId trackId, Trophy::Tier tier) {
    auto* trophy = TimeAttack().GetTrackTrophy(trackId);
    if (!trophy)
        Container()->AddTimeAttackTrophy({trackId, tier});
    else if (tier > trophy->Tier)
        Container()->SetTimeAttackTrophyTier(*trophy, tier);
    else
        return false;
    return true;
}

// Each id reports its own change, so another rider of the same roster reports one and the same
// pair none.
void DriverProfileDataController::SelectDriver(const DBDriver& driver, const DBDriverTable& roster) {
    SetSelectedDriverId(driver.Id);
    SetSelectedRosterId(roster.Id);
}

bool DriverProfileDataController::IsItemAffordableWithScOrHc(const DBOnlineStoreItem& item) const {
    const std::string_view currency = item.GetCurrencyId();
    if (currency == BackendConstants::HC)
        return std::cmp_greater_equal(HC(), item.HCPrice);
    return currency == BackendConstants::SC && std::cmp_greater_equal(SC(), item.SCPrice);
}

bool DriverProfileDataController::IsDependencyKeyDownloadUnlocked(std::string_view keyName) const {
    const auto device = PerDeviceData();
    return device && device->DownloadedKeys.contains(keyName);
}

bool DriverProfileDataController::IsDriverUnlocked(const Asset<DBDriver>& driver) const {
    return driver && IsDriverUnlocked(driver->Id.GetName());
}

bool DriverProfileDataController::IsDriverUnlocked(std::string_view idName) const {
    const auto unlocked = UnlockedDriversData();
    // An empty name is refused before the search, so it cannot match an empty entry in the list.
    return !idName.empty() && unlocked && std::ranges::find(unlocked->Ids, idName) != unlocked->Ids.end();
}

bool DriverProfileDataController::AutoResolveConflict(const std::shared_ptr<DriverProfile>& loaded,
                                                      std::shared_ptr<DriverProfile>& picked) {
    picked = NewerOfHeldAnd(loaded);
    return true;
}

} // namespace Orvo::VKZ
