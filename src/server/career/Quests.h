// The daily quests. The first login of a UTC day draws Economy::QuestsPerDay quests from the pool, the same draw for
// the same player and day; each quest counts its goal from then on, over the races that end in sessions, and pays its
// prize once, in the session that completes it. The draw and its counts are internal data; the progress that the
// client reads is the read-only record "DailyQuestsProgress".
//
// Goals: "races" (results), "wins", "podiums" (top 3 of a race), "cleanRaces" (results without a fall), "km",
// "offroadKm", "wheelies", "stoppies".
#pragma once

#include "server/career/CareerStore.h"
#include "server/career/Economy.h"

#include <nlohmann/json.hpp>

namespace Orvo::Server::Career {

/// What one race adds to each goal.
struct RaceContribution {
    int Position = 0; ///< From 1; 0 or less for no result.
    /// Whether the step was a race against the field: only a race's places count as wins and podiums, not the places
    /// on the clock of a time attack or a qualifying.
    bool Raced = false;
    int Falls = 0;
    double Km = 0.0;
    double OffroadKm = 0.0;
    int Wheelies = 0;
    int Stoppies = 0;

    double Towards(const std::string& goal) const;
};

class DailyQuests {
public:
    /// The caller's current draw; a new one on a new day. Writes both records when it draws.
    static DailyQuests AtLogin(CareerStore& store, const Economy& economy);
    /// The draw as it stands, without drawing; empty before the first login.
    static DailyQuests Current(CareerStore& store, const Economy& economy);

    /// QuestMiniPack.Quests: the definitions that the client shows.
    nlohmann::json Definitions() const;
    /// Adds the race to every quest not yet completed, and returns the templates of those that it completed.
    std::vector<const QuestTemplate*> Advance(const RaceContribution& race);
    void Save(CareerStore& store) const;

private:
    struct Entry {
        const QuestTemplate* Template = nullptr;
        double Count = 0.0;
        bool Completed = false;
    };

    static DailyQuests Draw(CareerStore& store, const Economy& economy, std::int64_t day);

    std::int64_t m_day = -1;
    std::vector<Entry> m_entries;
};

} // namespace Orvo::Server::Career
