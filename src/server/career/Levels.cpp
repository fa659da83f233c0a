#include "server/career/Levels.h"

#include <algorithm>

namespace Orvo::Server::Career {
namespace {

using nlohmann::json;

json Progress(const json& start, const json& end) {
    return {{"startLevel", start}, {"endLevel", end}};
}

json PrizeJson(const Economy& economy, int level, const json& progression) {
    const LevelPrize prize = economy.PrizeOf(level);
    json items = json::array();
    for (const std::string& id : prize.Items) {
        const auto same = std::ranges::find_if(items, [&](const json& item) { return item["id"] == id; });
        if (same != items.end())
            (*same)["amount"] = (*same)["amount"].get<int>() + 1;
        else
            items.push_back({{"id", id}, {"amount", 1}});
    }
    return {{"progression", progression},
            {"softCurrency", prize.SoftCurrency},
            {"hardCurrency", prize.HardCurrency},
            {"Items", items}};
}

/// The first moment of a level, as a bar's start.
json StartOf(const Economy& economy, int level, std::int64_t totalXp) {
    LevelState state = LevelState::Of(economy, totalXp);
    state.Level = level;
    return state.ToJson();
}

} // namespace

LevelState LevelState::Of(const Economy& economy, std::int64_t totalXp) {
    LevelState state{.TotalXp = std::max<std::int64_t>(totalXp, 0)};
    state.LevelXp = state.TotalXp;
    while (const std::optional<int> needed = economy.XpToComplete(state.Level)) {
        if (state.LevelXp < *needed) {
            state.Needed = *needed;
            return state;
        }
        state.LevelXp -= *needed;
        ++state.Level;
    }
    state.Needed = 0;
    return state;
}

json LevelState::ToJson() const {
    const double progress = Needed > 0 ? static_cast<double>(LevelXp) / Needed : 1.0;
    return {{"Level", Level},
            {"CurrentLevelProgress", progress},
            {"CurrentXP", TotalXp},
            {"CurrentLevelXP", LevelXp},
            {"XpToNextLevel", Needed}};
}

Climb Climb::Of(const Economy& economy, std::int64_t fromXp, std::int64_t gain) {
    const LevelState before = LevelState::Of(economy, fromXp);
    const LevelState after = LevelState::Of(economy, fromXp + std::max<std::int64_t>(gain, 0));
    Climb climb;
    climb.Progression = Progress(before.ToJson(), after.ToJson());

    // Each level reached gets a bar from the start of its segment to the start of that level; the last bar runs on
    // to the final progress, which is what the rewards screens expect of it.
    std::int64_t segmentStartXp = before.TotalXp;
    json segmentStart = before.ToJson();
    for (int level = before.Level + 1; level <= after.Level; ++level) {
        std::int64_t reachedAt = segmentStartXp;
        for (LevelState state = LevelState::Of(economy, segmentStartXp); state.Level < level;)
            state = LevelState::Of(economy, reachedAt += state.Needed - state.LevelXp);
        const json end = level == after.Level ? after.ToJson() : StartOf(economy, level, reachedAt);
        climb.LevelUps.push_back(PrizeJson(economy, level, Progress(segmentStart, end)));
        climb.LevelsReached.push_back(level);
        segmentStartXp = reachedAt;
        segmentStart = StartOf(economy, level, reachedAt);
    }
    return climb;
}

} // namespace Orvo::Server::Career
