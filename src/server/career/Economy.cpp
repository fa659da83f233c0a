/*
 * Loads the economy's tuning data from six JSON files and computes stat values, level prizes and
 * position pay from it. Economy::Load wraps each file in a Reader, and one Read function per file
 * copies the values into the same Economy. The order matters, since ReadSteps checks its names
 * against the pay factors that ReadEconomy has filled. Several rules that the calculations depend
 * on, such as sorted steps, are checked while reading, so that the methods at the end need not
 * check them again.
 */
#include "server/career/Economy.h"

#include "server/backend/JsonText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Orvo::Server::Career {
namespace {

using nlohmann::json;

/// One file of the folder, and the path of keys to the value that is being read, for the errors.
class Reader {
public:
    // Refuses a root that is not an object here, so that the Read functions can look up keys in
    // Root() straight away.
    Reader(const std::filesystem::path& file) : m_file(file.string()) {
        std::ifstream stream(file);
        if (!stream)
            throw std::runtime_error(fmt::format("{}: cannot be read", m_file));
        std::stringstream text;
        text << stream.rdbuf();
        m_root = ParseJson(text.str());
        if (m_root.is_discarded() || !m_root.is_object())
            throw std::runtime_error(fmt::format("{}: is not a JSON object, or nests too deeply", m_file));
    }

    const json& Root() const { return m_root; }

    // Returns a reference into this Reader's document, valid only while the Reader lives. A parent
    // that is not an object has no keys to find, so it too is reported as a missing key.
    const json& At(const json& parent, const std::string& key) const {
        const auto found = parent.find(key);
        if (found == parent.end())
            Fail(key, "is missing");
        return *found;
    }
    template<class T>
    T Get(const json& parent, const std::string& key) const {
        // Only a failed conversion is caught here. The error that At throws for a missing key is a
        // runtime_error, not a json exception, and goes past with its own message.
        try {
            return At(parent, key).get<T>();
        } catch (const json::exception& error) {
            Fail(key, error.what());
        }
    }
    // The fallback stands in for an absent key only. A key that is present with a value of the
    // wrong type still fails.
    template<class T>
    T GetOr(const json& parent, const std::string& key, T fallback) const {
        return parent.contains(key) ? Get<T>(parent, key) : fallback;
    }
    [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
        throw std::runtime_error(fmt::format("{}: \"{}\" {}", m_file, key, what));
    }

private:
    std::string m_file;
    json m_root;
};

// Turns a grade's name into its place in the list: with {"EASY", "MEDIUM", "HARD"}, "HARD" gives
// 2. The order of the names at the call is thus the meaning of the number, and reordering them
// changes the stored grades. The match is exact, including case.
int Grade(const Reader& file, const json& quest, const std::string& key, std::initializer_list<const char*> names) {
    const auto name = file.Get<std::string>(quest, key);
    const auto found = std::ranges::find(names, name);
    if (found == names.end())
        file.Fail(key, "is not one of its grades: " + name);
    return static_cast<int>(found - names.begin());
}

void ReadEconomy(Economy& economy, const Reader& file) {
    const json& root = file.Root();
    const json& start = file.At(root, "start");
    economy.StartCurrencies = file.Get<std::map<std::string, int>>(start, "currencies");
    economy.StartItems = file.Get<std::vector<std::string>>(start, "items");

    const json& stats = file.At(root, "bikeStats");
    economy.BikeStats.ComponentIntegrityFactor = file.Get<double>(stats, "ComponentIntegrityFactor");
    economy.BikeStats.StatValueSteps = file.Get<std::vector<double>>(stats, "StatValueSteps");
    economy.BikeStats.UntunedValue = file.Get<double>(stats, "untunedValue");
    // StatValue takes the first step above its blend, which is the nearest one only if the steps
    // ascend. It also answers 1 past the last step, so a step above 1 would make the result fall
    // as the blend grows.
    const auto& steps = economy.BikeStats.StatValueSteps;
    if (steps.empty() || !std::ranges::is_sorted(steps) || steps.back() > 1.0)
        file.Fail("StatValueSteps", "must rise, and end at 1 at most");
    if (economy.BikeStats.UntunedValue >= 1.0)
        file.Fail("untunedValue", "must be below 1, as a tuning kit's value starts there");

    // Entry 0 of xpToComplete belongs to level 1, as XpToComplete reads it. The keys of "items"
    // are level numbers written as text, so "5" holds the items that PrizeOf(5) grants.
    const json& levels = file.At(root, "levels");
    economy.LevelXp = file.Get<std::vector<int>>(levels, "xpToComplete");
    if (economy.LevelXp.empty() || std::ranges::any_of(economy.LevelXp, [](int xp) { return xp <= 0; }))
        file.Fail("xpToComplete", "must list positive amounts");
    economy.LevelScBase = file.Get<int>(levels, "scBase");
    economy.LevelScPerLevel = file.Get<int>(levels, "scPerLevel");
    economy.LevelHcEvery = file.Get<int>(levels, "hcEvery");
    economy.LevelHcAmount = file.Get<int>(levels, "hcAmount");
    for (const auto& [level, items] : file.At(levels, "items").items())
        economy.LevelItems[std::stoi(level)] = items.get<std::vector<std::string>>();

    const json& pay = file.At(root, "pay");
    economy.PositionSC = file.Get<std::vector<int>>(pay, "positionSC");
    economy.PositionXP = file.Get<std::vector<int>>(pay, "positionXP");
    if (economy.PositionSC.empty() || economy.PositionXP.empty())
        file.Fail("positionSC", "and positionXP must not be empty");
    economy.ScPerKm = file.Get<double>(pay, "scPerKm");
    economy.XpPerKm = file.Get<double>(pay, "xpPerKm");
    economy.MaxKm = file.Get<double>(pay, "maxKm");
    economy.DifficultyFactors = file.Get<std::map<std::string, double>>(pay, "difficulty");
    economy.StepKindFactors = file.Get<std::map<std::string, double>>(pay, "stepKinds");

    const json& wear = file.At(root, "wear");
    economy.MinIntegrity = file.Get<double>(wear, "minIntegrity");
    // Each component key must have its own entry under "wear"; one that is absent stops the load
    // instead of counting as no wear.
    for (const char* key : ComponentKeys) {
        const json& component = file.At(wear, key);
        economy.Wear[key] = {.PerKm = file.Get<double>(component, "perKm"),
                             .PerOffroadKm = file.Get<double>(component, "perOffroadKm"),
                             .PerCollision = file.Get<double>(component, "perCollision"),
                             .PerFall = file.Get<double>(component, "perFall")};
    }

    const json& prices = file.At(root, "prices");
    economy.DownloadHcPrice = file.Get<int>(prices, "DownloadHcPrice");
    economy.ManufacturerUnlockHcPrice = file.Get<int>(prices, "ManufacturerUnlockHcPrice");
    economy.FreeDownloadKeys = file.Get<std::vector<std::string>>(root, "freeDownloadKeys");
    // The one optional value of this file: without the key the aids stay off.
    economy.DeveloperAids = file.GetOr<bool>(root, "developerAids", false);
}

void ReadQuests(Economy& economy, const Reader& file) {
    const json& root = file.Root();
    economy.QuestsPerDay = file.Get<int>(root, "perDay");
    const json& rewards = file.At(root, "rewards");
    // The numbers here must agree with the order of the names that the pool's RewardKind is graded
    // by below. A quest of "MEDIUM" gets RewardKind 1, and QuestPrizes[1] is the "MEDIUM" prize.
    for (const auto& [kind, name] : {std::pair{0, "SMALL"}, {1, "MEDIUM"}, {2, "LARGE"}}) {
        const json& prize = file.At(rewards, name);
        economy.QuestPrizes[kind] = {.XP = file.Get<int>(prize, "XP"),
                                     .SoftCurrency = file.Get<int>(prize, "SoftCurrency"),
                                     .HardCurrency = file.Get<int>(prize, "HardCurrency")};
    }
    for (const json& quest : file.At(root, "pool")) {
        economy.QuestPool.push_back({
            .Id = file.Get<std::string>(quest, "Id"),
            .Goal = file.Get<std::string>(quest, "goal"),
            .Target = file.Get<double>(quest, "target"),
            .Difficulty = Grade(file, quest, "Difficulty", {"EASY", "MEDIUM", "HARD"}),
            .Length = Grade(file, quest, "Length", {"SHORT", "MEDIUM", "LONG"}),
            .Effort = Grade(file, quest, "Effort", {"LOW", "MEDIUM", "HIGH"}),
            .RewardKind = Grade(file, quest, "RewardKind", {"SMALL", "MEDIUM", "LARGE"}),
            .DescriptionObjectId = file.Get<std::string>(quest, "DescriptionObjectId"),
        });
        // Checked after the quest is added, so that the message can name its Id. The half-read
        // Economy does not outlive the exception.
        if (economy.QuestPool.back().Target <= 0.0)
            file.Fail("target", "must be positive in quest " + economy.QuestPool.back().Id);
    }
    // A pool of exactly perDay quests is enough; one fewer is refused.
    if (std::ssize(economy.QuestPool) < economy.QuestsPerDay)
        file.Fail("pool", "holds fewer quests than a day draws");
}

void ReadSteps(Economy& economy, const Reader& file) {
    const json& root = file.Root();
    economy.StepKinds = file.Get<std::map<std::string, std::string>>(root, "steps");
    economy.Difficulties = file.Get<std::vector<std::string>>(root, "difficulties");
    // Needs StepKindFactors and DifficultyFactors from ReadEconomy; read before it, every step
    // would be refused. Failing here keeps a step or difficulty without a pay factor from first
    // showing up during play.
    for (const auto& [step, kind] : economy.StepKinds)
        if (!economy.StepKindFactors.contains(kind))
            file.Fail(step, "is of a kind that economy.json does not pay: " + kind);
    for (const std::string& difficulty : economy.Difficulties)
        if (!economy.DifficultyFactors.contains(difficulty))
            file.Fail(difficulty, "is a difficulty that economy.json does not pay");
}

/// The build's table of the circuits that it baked.
void ReadTracks(Economy& economy, const Reader& file) {
    // Both maps are filled under the same circuit id, so an id found in one is in the other as
    // well.
    for (const auto& [id, track] : file.At(file.Root(), "tracks").items()) {
        economy.TrackLeaderboards[id] = file.Get<std::string>(track, "leaderboard");
        economy.ShortestLapMs[id] = file.Get<std::int64_t>(track, "shortestLapMs");
    }
}

/// The build's list of the game's riders.
void ReadRiders(Economy& economy, const Reader& file) {
    for (const std::string& rider : file.Get<std::vector<std::string>>(file.Root(), "riders"))
        economy.Riders.insert(rider);
}

// Apart from "name", each key of a rival is taken as the name of a statistic, so an extra key in
// the file becomes a statistic too. SeatRivals signs rivals in by name and sets statistics only on
// new accounts: a changed name seats another rival, and changed numbers do not reach one already
// seated.
void ReadRivals(Economy& economy, const Reader& file) {
    for (const json& rival : file.At(file.Root(), "rivals")) {
        Rival& added = economy.Rivals.emplace_back();
        added.Name = file.Get<std::string>(rival, "name");
        for (const auto& [name, value] : rival.items())
            if (name != "name")
                added.Statistics[name] = value.get<std::int64_t>();
    }
}

} // namespace

// Weighs integrity against tuning, then rounds up to the next step. With a factor of 0.5,
// integrity 0.8 and tuning 0.4 the blend is 0.6, and steps 0.25, 0.5, 0.75 and 1 give 0.75. The
// comparison is strict, so a blend equal to a step moves on to the one after it.
double BikeStatDefinition::StatValue(double integrity, double tuning) const {
    const double blend = ComponentIntegrityFactor * integrity + (1.0 - ComponentIntegrityFactor) * tuning;
    // In the client's precision, so that the garage's preview and the server agree on a step's edge.
    const auto above = std::ranges::find_if(
        StatValueSteps, [&](double step) { return static_cast<float>(blend) < static_cast<float>(step); });
    return above == StatValueSteps.end() ? 1.0 : *above;
}

Economy Economy::Load(const std::filesystem::path& authored, const std::filesystem::path& built) {
    struct Folder {
        std::filesystem::path Authored, Built;
        // An authored file wins over a built one of the same name, file by file. Without a built
        // folder the authored path is returned even if nothing is there, and Reader then reports
        // that path.
        std::filesystem::path operator/(const char* name) const {
            return Built.empty() || std::filesystem::exists(Authored / name) ? Authored / name : Built / name;
        }
    } folder{authored, built};
    Economy economy;
    // Must come first, for ReadSteps. Each Reader lasts only for its own statement, so the Read
    // functions copy values out and keep no reference into its JSON.
    ReadEconomy(economy, Reader(folder / "economy.json"));
    ReadQuests(economy, Reader(folder / "quests.json"));
    ReadSteps(economy, Reader(folder / "tracks.json"));
    ReadTracks(economy, Reader(folder / "circuits.json"));
    ReadRiders(economy, Reader(folder / "riders.json"));
    ReadRivals(economy, Reader(folder / "leaderboards.json"));
    return economy;
}

// Levels count from 1. With LevelXp {100, 200}, level 2 gives 200, and level 3 gives none because
// the table ends there.
std::optional<int> Economy::XpToComplete(int level) const {
    if (level < 1 || level > std::ssize(LevelXp))
        return std::nullopt;
    return LevelXp[level - 1];
}

LevelPrize Economy::PrizeOf(int level) const {
    // With a base of 100 and 50 a level, level 4 pays 300.
    LevelPrize prize{.SoftCurrency = LevelScBase + LevelScPerLevel * level};
    // The test for above 0 comes first because it guards the remainder from a division by zero; a
    // value of 0 switches these prizes off. With 5, levels 5, 10 and 15 pay.
    if (LevelHcEvery > 0 && level % LevelHcEvery == 0)
        prize.HardCurrency = LevelHcAmount;
    if (const auto items = LevelItems.find(level); items != LevelItems.end())
        prize.Items = items->second;
    return prize;
}

// Positions count from 1, and those past the table's end get its last entry: with {100, 60, 30},
// position 5 is cut to 3 and pays 30. A position below 1 pays nothing, and returning early also
// keeps it from the unsigned cast, where a negative one would turn into a huge index.
int Economy::ByPosition(const std::vector<int>& table, int position) {
    if (table.empty() || position < 1)
        return 0;
    return table[std::min<size_t>(static_cast<size_t>(position), table.size()) - 1];
}

} // namespace Orvo::Server::Career
