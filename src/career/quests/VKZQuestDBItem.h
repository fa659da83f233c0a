// The quests that the login hands out, and how far the player has come with each.
#pragma once

#include "career/rewards/SessionRewards.h"
#include "db/DBTable.h"

namespace Orvo::VKZ {

enum class QuestDifficulty { EASY, MEDIUM, HARD };
enum class QuestLength { SHORT, MEDIUM, LONG };
enum class QuestEffort { LOW, MEDIUM, HIGH };
enum class RewardKind { SMALL, MEDIUM, LARGE };

struct QuestDefinition {
    std::string Id;
    QuestDifficulty Difficulty = QuestDifficulty::EASY;
    QuestLength Length = QuestLength::SHORT;
    QuestEffort Effort = QuestEffort::LOW;
    VKZ::RewardKind RewardKind = VKZ::RewardKind::SMALL;
    std::string DescriptionObjectId;          ///< The name of a text id.
    std::vector<std::string> DescriptionArgs; ///< For that text's placeholders.
};

/// The quests of a login's answer.
struct QuestMiniPack {
    std::vector<QuestDefinition> Quests;
};

struct QuestProgressData {
    std::string QuestId;
    bool Completed = false;
    float Progress = 0.0f; ///< 0..1
};

/// The backend's record "DailyQuestsProgress".
struct QuestsPlayerData {
    std::vector<QuestProgressData> ProgressPerQuest;
};

class VKZQuestDBItem : public DBItem {
public:
    /// With the id of the definition's.
    static Asset<VKZQuestDBItem> Create(QuestDefinition definition);

    /// Completes the quest, with the reward of the race that completed it.
    void SetReward(VKZ::QuestReward questReward);

    QuestDefinition Definition;
    std::optional<QuestProgressData> ProgressData;
    std::optional<VKZ::QuestReward> QuestReward; ///< From the race that completed it.
};

class VKZQuestsDBTable : public DBTable<VKZQuestDBItem> {
public:
    virtual void Clear() { Items.clear(); }
    void AddItem(Asset<VKZQuestDBItem> item) { Items.push_back(std::move(item)); }
    /// In list order. A reward for a quest that the table lacks is logged and skipped.
    void SetRewards(const std::vector<VKZ::QuestReward>& rewards);
};

} // namespace Orvo::VKZ
