// Names that the game and its backend share.
#pragma once

#include <array>
#include <string_view>

namespace Orvo::Velmora {

struct BackendConstants {
    // Hard currency, soft currency and real money.
    static constexpr std::string_view HC = "HC";
    static constexpr std::string_view SC = "SC";
    static constexpr std::string_view RM = "RM";

    static constexpr std::string_view AdsTag = "ads"; ///< The item can be earned by watching an advert.
    static constexpr std::string_view OneTimePurchaseTag = "onetime";
    static constexpr std::string_view XP = "Xp"; ///< The statistic that holds the experience.
    static constexpr std::string_view DriverLevelPlayerDataKey = "DriverLevel";
};

} // namespace Orvo::Velmora

namespace Orvo::VKZ {

/// The game's own names on the backend: read-only user-data keys, server functions, advert rewards and catalog tags.
struct VKZBackendConstants : Velmora::BackendConstants {
    // Read-only user data
    static constexpr std::string_view BikeStatus = "BikeStatus";
    static constexpr std::string_view StatsKey = "Stats";
    static constexpr std::string_view DailyStatsKey = "DailyStats";
    static constexpr std::string_view PerDeviceData = "PerDeviceData";
    static constexpr std::string_view OneTimePurchases = "OneTimePurchases";
    static constexpr std::string_view UnlockedDriversData = "UnlockedDriversData";
    static constexpr std::string_view QuestProgressDataKey = "DailyQuestsProgress";
    static constexpr std::string_view DailyQuestsTTSDataKey = "DailyQuests";
    /// In an inventory item's custom data: the hash of the advert that earned it.
    static constexpr std::string_view RewardHashCustomDataKey = "rewardHash";

    // Server functions
    static constexpr std::string_view GarageUseItemFunction = "UseItem";
    static constexpr std::string_view CheatRepairBikeFunction = "CheatRepairBike";
    static constexpr std::string_view InitCustomBundlePurchaseFunction = "InitCustomBundlePurchase";
    static constexpr std::string_view ResolveCustomBundlePurchaseFunction = "ResolveCustomBundlePurchase";
    static constexpr std::string_view ConsumeUserOneTimeOfferFunction = "ConsumeUserOneTimeOffer";
    static constexpr std::string_view DownloadContentPurchase = "DownloadContentPurchase";
    static constexpr std::string_view ManufacturerUnlockPurchase = "ManufacturerUnlockPurchase";

    // What an advert can earn
    static constexpr std::string_view RewardDownload = "Download";
    static constexpr std::string_view RewardInventoryItem = "InventoryItem";
    static constexpr std::string_view RewardManufacturerUnlock = "ManufacturerUnlock";

    // Catalog tags
    static constexpr std::string_view RepairKitTag = "repair";
    static constexpr std::string_view TuningKitTag = "tuning";
    static constexpr std::string_view EngineTag = "engine";
    static constexpr std::string_view BrakesTag = "brakes";
    static constexpr std::string_view ExhaustTag = "exhaust";
    static constexpr std::string_view SuspensionTag = "suspension";
    static constexpr std::string_view TiresTag = "tires";
    static constexpr std::string_view AllTag = "all";
    static constexpr std::string_view CommonRarityTag = "common";
    static constexpr std::string_view RareRarityTag = "rare";
    static constexpr std::string_view EpicRarityTag = "epic";
    static constexpr std::string_view LegendaryRarityTag = "legendary";

    /// The orders in which the shop and the garage list components and rarities.
    static constexpr std::array<std::string_view, 5> ComponentTagsOrder = {EngineTag, BrakesTag, ExhaustTag,
                                                                           SuspensionTag, TiresTag};
    static constexpr std::array<std::string_view, 4> RarityTagsOrder = {CommonRarityTag, RareRarityTag, EpicRarityTag,
                                                                        LegendaryRarityTag};
};

} // namespace Orvo::VKZ
