// Loads and saves the driver profile, and is the way in which the rest of the game reads and changes it.
//
//     const auto status = DriverProfileDataController::Get()->BikeStatus();   // none until a login
#pragma once

#include "career/profile/DriverProfile.h"
#include "core/playerdata/RemoteDataController.h"

namespace Orvo::Velmora {
class DBDriver;
class DBDriverTable;
class DBOnlineStoreItem;
} // namespace Orvo::Velmora

namespace Orvo::VKZ {

class DriverProfileDataController final : public RemoteDataController<DriverProfile> {
public:
    /// The player-data system's; none while there is no such system.
    static Ref<DriverProfileDataController> Get();

    int UncappedXp() const { return Container()->Xp(); }
    int HC() const { return Container()->HC(); }
    int SC() const { return Container()->SC(); }
    auto LevelData() const { return Container()->DriverLevel(); }
    auto BikeStatus() const { return Container()->BikeStatus(); }
    auto GlobalStats() const { return Container()->GlobalStats(); }
    auto OneTimePurchases() const { return Container()->OneTimePurchases(); }
    auto PerDeviceDataMap() const { return Container()->PerDeviceDataMap(); }
    auto UnlockedDriversData() const { return Container()->UnlockedDriversData(); }
    /// This device's entry of the map, or none.
    std::shared_ptr<VKZ::PerDeviceData> PerDeviceData() const;

    void SetDisplayName(std::string name) { Container()->SetDisplayName(std::move(name)); }
    void SetXP(int xp) { Container()->SetXp(xp); }
    void SetHC(int balance) { Container()->SetHC(balance); }
    void SetSC(int balance) { Container()->SetSC(balance); }
    void SetLevelData(std::shared_ptr<DriverLevelData> level) { Container()->SetDriverLevel(std::move(level)); }
    void SetBikeStatus(std::shared_ptr<BikeStatusData> status) { Container()->SetBikeStatus(std::move(status)); }
    void SetGlobalStats(std::shared_ptr<AggregatedStatsContainer> stats) {
        Container()->SetGlobalStats(std::move(stats));
    }
    void SetOneTimePurchases(std::shared_ptr<OneTimePurchaseData> data) {
        Container()->SetOneTimePurchases(std::move(data));
    }
    void SetPerDeviceDataMap(std::shared_ptr<VKZ::PerDeviceDataMap> map) {
        Container()->SetPerDeviceDataMap(std::move(map));
    }
    void SetUnlockedDriversData(std::shared_ptr<VKZ::UnlockedDriversData> data) {
        Container()->SetUnlockedDriversData(std::move(data));
    }

    /// False, with a time of zero, for a track without a record.
    bool TryGetBestTimeAttackLapForTrack(ObjectId trackId, TimeSpan& time) const;
    // Both are true when the track had none yet, or a worse one.
    bool TrySetBestTimeAttackLapForTrack(ObjectId trackId, ObjectId driverId, TimeSpan time);
    bool TryAddTimeAttackTrophy(ObjectId trackId, Trophy::Tier tier);

    ObjectId SelectedDriverId() const { return Container()->SelectedDriverId(); }
    ObjectId SelectedRosterId() const { return Container()->SelectedRosterId(); }
    void SetSelectedDriverId(ObjectId id) { Container()->SetSelectedDriverId(id); }
    void SetSelectedRosterId(ObjectId id) { Container()->SetSelectedRosterId(id); }
    void SelectDriver(const DBDriver& driver, const DBDriverTable& roster);

    bool HasCompletedTutorial(ObjectId id) const { return Container()->HasCompletedTutorial(id); }
    void SetCompletedTutorial(ObjectId id) { Container()->SetCompletedTutorial(id); }
    void ClearTutorials() { Container()->ClearCompletedTutorial(); }

    /// False for an item that costs real money.
    bool IsItemAffordableWithScOrHc(const DBOnlineStoreItem& item) const;
    bool IsDependencyKeyDownloadUnlocked(ObjectId key) const { return IsDependencyKeyDownloadUnlocked(key.GetName()); }
    bool IsDependencyKeyDownloadUnlocked(std::string_view keyName) const;
    bool IsDriverUnlocked(const Asset<DBDriver>& driver) const;
    bool IsDriverUnlocked(std::string_view idName) const;

private:
    void SetupContainer(DriverProfile& profile) override { profile.Initialize(); }
    bool AutoResolveConflict(const std::shared_ptr<DriverProfile>& loaded,
                             std::shared_ptr<DriverProfile>& picked) override;

    TimeAttackData& TimeAttack() const;
};

} // namespace Orvo::VKZ
