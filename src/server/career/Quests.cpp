#include "server/career/Quests.h"

#include "server/backend/JsonText.h"

#include <algorithm>
#include <functional>
#include <random>

namespace Orvo::Server::Career {
namespace {

using nlohmann::json;

constexpr std::int64_t SecondsADay = 24 * 60 * 60;

const QuestTemplate* FindTemplate(const Economy& economy, const std::string& id) {
    const auto found = std::ranges::find(economy.QuestPool, id, &QuestTemplate::Id);
    return found == economy.QuestPool.end() ? nullptr : &*found;
}

/// Whole units of the goal, as the description's placeholder shows it.
std::string TargetText(double target) {
    return target == std::floor(target) ? std::to_string(static_cast<std::int64_t>(target)) : std::to_string(target);
}

} // namespace

double RaceContribution::Towards(const std::string& goal) const {
    const bool result = Position >= 1;
    if (goal == "races")
        return result ? 1.0 : 0.0;
    if (goal == "wins")
        return Raced && Position == 1 ? 1.0 : 0.0;
    if (goal == "podiums")
        return Raced && result && Position <= 3 ? 1.0 : 0.0;
    if (goal == "cleanRaces")
        return result && Falls == 0 ? 1.0 : 0.0;
    if (goal == "km")
        return Km;
    if (goal == "offroadKm")
        return OffroadKm;
    if (goal == "wheelies")
        return Wheelies;
    if (goal == "stoppies")
        return Stoppies;
    return 0.0;
}

DailyQuests DailyQuests::Current(CareerStore& store, const Economy& economy) {
    DailyQuests quests;
    const std::optional<std::string> record = store.InternalData(InternalKeys::DailyQuests);
    const json root = record ? ParseJson(*record) : json();
    if (!root.is_object() || !root.contains("Day") || !root.contains("Quests"))
        return quests;
    quests.m_day = root["Day"].get<std::int64_t>();
    for (const json& entry : root["Quests"]) {
        // A quest that the pool no longer has is dropped: its prize is not known any more.
        if (const QuestTemplate* found = FindTemplate(economy, entry.value("Id", "")))
            quests.m_entries.push_back({found, entry.value("Count", 0.0), entry.value("Completed", false)});
    }
    return quests;
}

DailyQuests DailyQuests::AtLogin(CareerStore& store, const Economy& economy) {
    const std::int64_t today = store.Now() / SecondsADay;
    DailyQuests quests = Current(store, economy);
    if (quests.m_day == today)
        return quests;
    quests = Draw(store, economy, today);
    quests.Save(store);
    return quests;
}

DailyQuests DailyQuests::Draw(CareerStore& store, const Economy& economy, std::int64_t day) {
    // The same player and day always give the same draw, so that logging in again changes nothing.
    std::seed_seq seed{static_cast<std::uint32_t>(day), static_cast<std::uint32_t>(day >> 32),
                       static_cast<std::uint32_t>(std::hash<std::string>{}(store.PlayerKey()))};
    std::mt19937 random(seed);
    std::vector<const QuestTemplate*> pool;
    for (const QuestTemplate& quest : economy.QuestPool)
        pool.push_back(&quest);
    std::shuffle(pool.begin(), pool.end(), random);
    pool.resize(std::min<size_t>(pool.size(), static_cast<size_t>(economy.QuestsPerDay)));

    DailyQuests quests;
    quests.m_day = day;
    for (const QuestTemplate* quest : pool)
        quests.m_entries.push_back({quest});
    return quests;
}

json DailyQuests::Definitions() const {
    json definitions = json::array();
    for (const Entry& entry : m_entries) {
        const QuestTemplate& quest = *entry.Template;
        definitions.push_back({{"Id", quest.Id},
                               {"Difficulty", quest.Difficulty},
                               {"Length", quest.Length},
                               {"Effort", quest.Effort},
                               {"RewardKind", quest.RewardKind},
                               {"DescriptionObjectId", quest.DescriptionObjectId},
                               {"DescriptionArgs", {TargetText(quest.Target)}}});
    }
    return definitions;
}

std::vector<const QuestTemplate*> DailyQuests::Advance(const RaceContribution& race) {
    std::vector<const QuestTemplate*> completed;
    for (Entry& entry : m_entries) {
        if (entry.Completed)
            continue;
        entry.Count += std::max(0.0, race.Towards(entry.Template->Goal));
        if (entry.Count >= entry.Template->Target) {
            entry.Completed = true;
            completed.push_back(entry.Template);
        }
    }
    return completed;
}

void DailyQuests::Save(CareerStore& store) const {
    json internal = {{"Day", m_day}, {"Quests", json::array()}};
    json progress = {{"ProgressPerQuest", json::array()}};
    for (const Entry& entry : m_entries) {
        internal["Quests"].push_back(
            {{"Id", entry.Template->Id}, {"Count", entry.Count}, {"Completed", entry.Completed}});
        const double fraction = entry.Completed ? 1.0 : std::min(1.0, entry.Count / entry.Template->Target);
        progress["ProgressPerQuest"].push_back(
            {{"QuestId", entry.Template->Id}, {"Completed", entry.Completed}, {"Progress", fraction}});
    }
    store.SetInternalData(InternalKeys::DailyQuests, internal.dump());
    store.SetReadOnlyData("DailyQuestsProgress", progress.dump());
}

} // namespace Orvo::Server::Career
