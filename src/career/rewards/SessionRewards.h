// What the backend answers at the end of a race. The field names are the keys of its JSON.
#pragma once

#include "career/profile/DriverLevelData.h"
#include "db/BikeStatusData.h"
#include "db/DBItem.h"

#include <optional>
#include <vector>

namespace Orvo::VKZ {

struct ItemReward {
    std::string id; ///< A store item's remote id.
    int amount = 0;
};

struct LevelProgress {
    DriverLevelData startLevel;
    DriverLevelData endLevel;
};

struct LevelUpReward {
    LevelProgress progression;
    int softCurrency = 0;
    int hardCurrency = 0;
    std::vector<ItemReward> Items;
};

struct RaceReward {
    int SoftCurrency = 0;
    int XP = 0;
    LevelProgress LevelProgression;
    std::vector<LevelUpReward> LevelUps;
};

struct QuestReward : IModel {
    /// The quest's id, made from questId on first use.
    ObjectId GetId() const override;

    std::string questId;
    int XP = 0;
    int SoftCurrency = 0;
    int HardCurrency = 0;
    std::vector<ItemReward> Items;
    LevelProgress LevelProgression;
    std::vector<LevelUpReward> LevelUps;

private:
    mutable std::optional<ObjectId> m_QuestId;
};

struct SessionRewards {
    bool IsValid() const { return raceReward.has_value(); }

    std::optional<RaceReward> raceReward;
    std::vector<LevelUpReward> levelUpRewards;
    std::vector<QuestReward> questRewards;
    LevelProgress cumulatedLevelProgression;
};

/// The wear of one race.
struct BikeStatusChange {
    BikeStatusData StartStatus;
    BikeStatusData EndStatus;
};

} // namespace Orvo::VKZ
