#include "career/quests/VKZQuestDBItem.h"

#include "platform/device/Log.h"

namespace Orvo::VKZ {

void VKZQuestDBItem::SetReward(VKZ::QuestReward questReward) {
    if (!ProgressData)
        ProgressData = QuestProgressData{.QuestId = Definition.Id};
    ProgressData->Completed = true;
    ProgressData->Progress = 1.0f;
    QuestReward = std::move(questReward);
}

void VKZQuestsDBTable::SetRewards(const std::vector<VKZ::QuestReward>& rewards) {
    for (const VKZ::QuestReward& reward : rewards) {
        if (const Asset<VKZQuestDBItem> quest = GetItem(ObjectId(reward.questId)))
            quest->SetReward(reward);
        else
            Log::Error("trying to set Quest Results for non existing quest id = {0}", reward.questId);
    }
}

} // namespace Orvo::VKZ
