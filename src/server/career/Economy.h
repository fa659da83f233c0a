// The career's economy as the server applies it: starting grants, experience per level and the prize of each level,
// pay and experience by position, difficulty, kind of step and distance, the wear of the bike, the bike-stat
// definition, the quest pool and the rivals of the leaderboards. It is read once from data/server/career/ and then
// only read, by every call on every thread.
//
// Units: experience and currencies are whole amounts; distances are km; integrity and stat values run from 0 to 1.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Orvo::Server::Career {

/// The five components, in the order of the bike status record, by their JSON keys.
inline constexpr std::array<const char*, 5> ComponentKeys = {"EngineStatus", "SuspensionStatus", "TiresStatus",
                                                             "BrakesStatus", "ExaustSystemStatus"};

struct ComponentWear {
    double PerKm = 0.0;
    double PerOffroadKm = 0.0;
    double PerCollision = 0.0;
    double PerFall = 0.0;
};

struct BikeStatDefinition {
    /// The first step above ComponentIntegrityFactor * integrity + (1 - ComponentIntegrityFactor) * tuning, or 1.
    double StatValue(double integrity, double tuning) const;

    double ComponentIntegrityFactor = 0.5;
    std::vector<double> StatValueSteps; ///< Ascending, each at most 1.
    double UntunedValue = 0.84;         ///< The tuning of a component without a kit: below 1.
};

/// A reward that a quest pays on completion.
struct QuestPrize {
    int XP = 0;
    int SoftCurrency = 0;
    int HardCurrency = 0;
};

struct QuestTemplate {
    std::string Id;
    std::string Goal; ///< What it counts: see Quests.h.
    double Target = 1.0;
    int Difficulty = 0; ///< 0..2, as the client's enums
    int Length = 0;
    int Effort = 0;
    int RewardKind = 0;
    std::string DescriptionObjectId;
};

struct Rival {
    std::string Name;
    std::map<std::string, std::int64_t> Statistics; ///< "Xp" and lap boards.
};

struct LevelPrize {
    int SoftCurrency = 0;
    int HardCurrency = 0;
    std::vector<std::string> Items; ///< Catalog ids, one a unit.
};

class Economy {
public:
    /// Reads the six files of the folder. Throws std::runtime_error naming the file and the key at fault.
    /// A file missing from the folder is read from `built`, the build's own rules, when it is given.
    static Economy Load(const std::filesystem::path& folder, const std::filesystem::path& built = {});

    /// The experience that completing `level` takes; none past the top of the ladder.
    std::optional<int> XpToComplete(int level) const;
    int TopLevel() const { return static_cast<int>(LevelXp.size()) + 1; }
    LevelPrize PrizeOf(int level) const;

    /// The table's entry for a 1-based position, the last one past the end.
    static int ByPosition(const std::vector<int>& table, int position);

    // Starting grants
    std::map<std::string, int> StartCurrencies;
    std::vector<std::string> StartItems;

    BikeStatDefinition BikeStats;

    // Levels
    std::vector<int> LevelXp; ///< From level 1.
    int LevelScBase = 0;
    int LevelScPerLevel = 0;
    int LevelHcEvery = 0;
    int LevelHcAmount = 0;
    std::map<int, std::vector<std::string>> LevelItems;

    // Pay
    std::vector<int> PositionSC;
    std::vector<int> PositionXP;
    double ScPerKm = 0.0;
    double XpPerKm = 0.0;
    double MaxKm = 0.0;
    std::map<std::string, double> DifficultyFactors;
    std::map<std::string, double> StepKindFactors;

    // Wear, by component key
    double MinIntegrity = 0.0;
    std::map<std::string, ComponentWear> Wear;

    int DownloadHcPrice = 0;
    int ManufacturerUnlockHcPrice = 0;
    std::vector<std::string> FreeDownloadKeys;
    /// Whether "AddHC" and "CheatRepairBike" answer: never in a shipped game.
    bool DeveloperAids = false;

    // Quests
    int QuestsPerDay = 3;
    std::map<int, QuestPrize> QuestPrizes; ///< By reward kind.
    std::vector<QuestTemplate> QuestPool;

    // The server's table of tracks and steps, shared by id name with the game database. The tracks are those that
    // the build baked.
    std::map<std::string, std::string> TrackLeaderboards; ///< Track id -> its lap-time statistic.
    /// Track id -> the fastest lap that the boards take, in milliseconds: well under the circuit's ideal lap.
    std::map<std::string, std::int64_t> ShortestLapMs;
    std::set<std::string> Riders; ///< The game's riders by id, which the build lists: what an unlock may name.
    std::map<std::string, std::string> StepKinds; ///< Game-mode step id -> kind.
    std::vector<std::string> Difficulties;

    std::vector<Rival> Rivals;
};

} // namespace Orvo::Server::Career
