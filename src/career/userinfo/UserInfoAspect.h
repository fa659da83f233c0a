// The player's career as the backend holds it, read in one combined request: currencies, experience, level, bike
// status, statistics, inventory, one-time purchases, per-device downloads and unlocked manufacturers, and the day's
// quest progress. The aspect turns the answer into typed records; VKZGetUserInfoFSMAction writes them into the driver
// profile, the inventory table and the quest table.
#pragma once

#include "career/garage/VKZDBOnlineInventoryItem.h"
#include "career/profile/AggregatedStats.h"
#include "career/profile/DriverLevelData.h"
#include "career/profile/OwnedContent.h"
#include "career/quests/VKZQuestDBItem.h"
#include "db/BikeStatusData.h"
#include "online/system/Aspect.h"

#include <map>

namespace Orvo::VKZ {

/// The backend's combined answer, as the user-info aspect reads it.
struct CombinedUserInfo {
    struct Statistic {
        std::string StatisticName;
        int Value = 0;
    };

    std::vector<InventoryItemInstance> UserInventory;
    std::map<std::string, int, std::less<>> UserVirtualCurrency;
    std::vector<Statistic> PlayerStatistics;
    std::map<std::string, std::string, std::less<>> UserReadOnlyData; ///< Key to the record's JSON text.
};

class UserInfoAspect : public Velmora::AspectBase {
public:
    struct UserInfoAspectOperationResult : Velmora::AspectOperationResult {
        int HC = 0;
        int SC = 0;
        int XP = 0;
        std::shared_ptr<DriverLevelData> DriverLeveData;
        std::shared_ptr<BikeStatusData> BikeStatus;
        std::shared_ptr<AggregatedStatsContainer> GlobalStats;
        std::shared_ptr<QuestsPlayerData> QuestsProgressData; ///< None when the backend has no progress.
        std::vector<Asset<VKZDBOnlineInventoryItem>> UserInventory;
        std::shared_ptr<OneTimePurchaseData> OneTimePurchases;
        std::shared_ptr<VKZ::PerDeviceDataMap> PerDeviceDataMap;
        std::shared_ptr<VKZ::UnlockedDriversData> UnlockedDrivers;
    };

    /// Fetches the player's info through the backend service, then parses it into the result.
    Step<> GetPlayerInfo(std::string userId, std::shared_ptr<UserInfoAspectOperationResult> result);
    std::shared_ptr<BackendPlayerProfile> GetLoggedInProfile() const;

    /// Reads the answer in a fixed order and stops at the first fault, which fails the result with its text.
    static void ParseUserInfo(const CombinedUserInfo& info, const DBOnlineStoreItemsTable& storeItems,
                              UserInfoAspectOperationResult& result);
};

class UserInfoAspectFactory final : public Velmora::AspectFactory<UserInfoAspect> {};

} // namespace Orvo::VKZ
