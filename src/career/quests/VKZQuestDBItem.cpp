/*
 * Describes the quest data to reflection, registers the quests' table with the backend tables and
 * completes quests from race rewards. Create makes an item from a definition; later SetRewards
 * finds each reward's item by id, and SetReward marks it completed.
 */
#include "career/quests/VKZQuestDBItem.h"

#include "db/BackendTables.h"
#include "platform/device/Log.h"
#include "platform/reflect/Reflect.h"

namespace Orvo::VKZ {

REFLECT_ENUM(QuestDifficulty, EASY, MEDIUM, HARD);
REFLECT_ENUM(QuestLength, SHORT, MEDIUM, LONG);
REFLECT_ENUM(QuestEffort, LOW, MEDIUM, HIGH);
REFLECT_ENUM(RewardKind, SMALL, MEDIUM, LARGE);

REFLECT(QuestDefinition) {
    FIELD(Id);
    FIELD(Difficulty);
    FIELD(Length);
    FIELD(Effort);
    FIELD(RewardKind);
    FIELD(DescriptionObjectId);
    FIELD(DescriptionArgs);
}

REFLECT(QuestMiniPack) {
    FIELD(Quests);
}

REFLECT(QuestProgressData) {
    FIELD(QuestId);
    FIELD(Completed);
    FIELD(Progress);
}

REFLECT(QuestsPlayerData) {
    FIELD(ProgressPerQuest);
}

REFLECT(VKZQuestDBItem, DBItem) {}
REFLECT(VKZQuestsDBTable, DBTable<VKZQuestDBItem>) {}
[[maybe_unused]] static const bool registered = RegisterBackendTable<VKZQuestsDBTable>();

Asset<VKZQuestDBItem> VKZQuestDBItem::Create(QuestDefinition definition) {
    const auto quest = MakeAsset<VKZQuestDBItem>();
    // Read before the definition is moved away below; in the other order the id would come from a
    // moved-from string.
    quest->Id = ObjectId(definition.Id);
    quest->Definition = std::move(definition);
    return quest;
}

void VKZQuestDBItem::SetReward(VKZ::QuestReward questReward) {
    // A quest may complete without any earlier progress, so the record is made here; an existing
    // one keeps its QuestId.
    if (!ProgressData)
        ProgressData = QuestProgressData{.QuestId = Definition.Id};
    ProgressData->Completed = true;
    ProgressData->Progress = 1.0f;
    // A second reward for the same quest replaces the first.
    QuestReward = std::move(questReward);
}

void VKZQuestsDBTable::SetRewards(const std::vector<VKZ::QuestReward>& rewards) {
    for (const VKZ::QuestReward& reward : rewards) {
        if (const Asset<VKZQuestDBItem> quest = GetItem(reward.GetId()))
            quest->SetReward(reward);
        else
            Log::Error("trying to set Quest Results for non existing quest id = {0}", reward.questId);
    }
}

} // namespace Orvo::VKZ
