/*
 * Lists the fields of the session's answer for reflection, and makes a quest reward's id from its
 * text on demand.
 */
#include "career/rewards/SessionRewards.h"

#include "platform/reflect/Reflect.h"

namespace Orvo::VKZ {

REFLECT(ItemReward) {
    FIELD(id);
    FIELD(amount);
}

REFLECT(LevelProgress) {
    FIELD(startLevel);
    FIELD(endLevel);
}

REFLECT(LevelUpReward) {
    FIELD(progression);
    FIELD(softCurrency);
    FIELD(hardCurrency);
    FIELD(Items);
}

REFLECT(RaceReward) {
    FIELD(SoftCurrency);
    FIELD(XP);
    FIELD(LevelProgression);
    FIELD(LevelUps);
}

REFLECT(QuestReward) {
    FIELD(questId);
    FIELD(XP);
    FIELD(SoftCurrency);
    FIELD(HardCurrency);
    FIELD(Items);
    FIELD(LevelProgression);
    FIELD(LevelUps);
}

REFLECT(SessionRewards) {
    FIELD(raceReward);
    FIELD(levelUpRewards);
    FIELD(questRewards);
    FIELD(cumulatedLevelProgression);
}

REFLECT(BikeStatusChange) {
    FIELD(StartStatus);
    FIELD(EndStatus);
}

// The cache is mutable so that a const reward can fill it. Once made, the id no longer follows
// questId, so questId must have its final value before the first call.
ObjectId QuestReward::GetId() const {
    if (!m_QuestId)
        m_QuestId = ObjectId(questId);
    return *m_QuestId;
}

} // namespace Orvo::VKZ
