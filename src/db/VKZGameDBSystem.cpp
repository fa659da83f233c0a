/*
 * Extends the framework's database with the game's tables, rosters and prices, and looks records
 * up in them. The scans go through FirstWhere, which gives none when nothing matches. Three
 * backend tables are not among the described fields; CreatedOnDemand makes each when it is first
 * asked for and keeps it in the instance.
 */
#include "db/VKZGameDBSystem.h"

#include "db/BackendTables.h"
#include "platform/physics/PhysicMaterial.h"

namespace Orvo::VKZ {

// The AI and the visuals describe the tables of theirs that the database holds.
REFLECT(GameDBSystem, Velmora::GameDBSystem) {
    FIELD(AiSkillByDifficultyTable);
    FIELD(ChampionshipWeekendsTables);
    FIELD(ChampionshipRosters);
    FIELD(DefaultRoster);
    FIELD(DefaultDriver);
    FIELD(ControlsTable);
    FIELD(BrandsTable);
    FIELD(TimeAttackTargetTable);
    FIELD(difficultyTable);
    FIELD(unitSystems);
    FIELD(offroadMaterials);
    FIELD(roadMaterials);
    FIELD(fakeRaceDataConfig);
    FIELD(BikeStatDefinition);
    FIELD(DownloadHcPrice);
    FIELD(ManufacturerUnlockHcPrice);
    FIELD(FreeDownloadKeys);
}

namespace {

// The test gets the record itself, so the list must hold no empty entries. Of several matches the
// first wins.
template<class T, class Test>
Asset<T> FirstWhere(const std::vector<Asset<T>>& list, Test test) {
    const auto found = std::ranges::find_if(list, [&](const Asset<T>& element) { return test(*element); });
    return found == list.end() ? nullptr : *found;
}

template<class Table>
const Asset<Table>& CreatedOnDemand(Asset<Table>& table, std::string_view name) {
    // A registered maker is needed only while the table is missing; once made, the table is
    // returned as it stands. Without a maker this throws, and the name serves to tell which table
    // it was.
    if (!table && !MakeBackendTable<Table>)
        throw std::logic_error(fmt::format("No part of the program registered the backend's table {}", name));
    if (!table)
        table = MakeBackendTable<Table>(name);
    return table;
}

} // namespace

Ref<GameDBSystem> GameDBSystem::Instance() {
    // The framework keeps the one instance; this gives the same object as the game's class.
    return Velmora::GameDBSystem::Instance().As<GameDBSystem>();
}

const Asset<VKZQuestsDBTable>& GameDBSystem::QuestsTable() {
    return CreatedOnDemand(_QuestsTable, "QuestsTable");
}

const Asset<VKZDBOnlineInventoryItemsTable>& GameDBSystem::OnlineInventoryItemsTable() {
    return CreatedOnDemand(_OnlineInventoryItemsTable, "OnlineInventoryItemsTable");
}

const Asset<DBOnlineStoreItemsTable>& GameDBSystem::OnlineStoreItemsTable() {
    return CreatedOnDemand(_OnlineStoreItemsTable, "OnlineStoreItemsTable");
}

Asset<VKZDBRoster> GameDBSystem::GetRoster(ObjectId id) const {
    return FirstWhere(ChampionshipRosters, [id](const VKZDBRoster& roster) { return roster.Id == id; });
}

Asset<VKZDBRoster> GameDBSystem::FindRosterFromDriver(const Asset<VKZDBDriver>& driver) const {
    // Rows are compared by identity, so a different record with the same id does not match. A
    // driver in two rosters gives the one listed first.
    return FirstWhere(ChampionshipRosters, [&](const VKZDBRoster& roster) {
        return std::ranges::any_of(roster.Items, [&](const Asset<DBDriver>& row) { return row == driver; });
    });
}

Asset<VKZDBChampionshipWeekendsTable> GameDBSystem::GetChampionshipWeekendsTable(ObjectId id) const {
    return FirstWhere(ChampionshipWeekendsTables, [id](const auto& table) { return table.Id == id; });
}

// Gives the row's own object and not a copy, so a change made through it shows wherever it is
// shared. Null when no row has the difficulty.
std::shared_ptr<DBAiConstraints> GameDBSystem::GetAISkillConstraintsForDifficulty(ObjectId difficulty) const {
    const auto found =
        FirstWhere(AiSkillByDifficultyTable->Items, [&](const auto& row) { return row.Difficulty->Id == difficulty; });
    return found ? found->AISkillConstraints : nullptr;
}

Asset<VKZDBTimeAttackTarget> GameDBSystem::GetTimeAttackTarget(ObjectId trackId) const {
    // Matches on the id of the track that a row refers to, not on the row's own id.
    return FirstWhere(TimeAttackTargetTable->Items, [trackId](const auto& row) { return row.Track->Id == trackId; });
}

std::optional<TimeSpan> GameDBSystem::GetTimeAttackTargetTime(ObjectId trackId, ObjectId difficultyId,
                                                              Trophy::Tier tier) const {
    return GetTimeAttackTarget(trackId)->GetTime(difficultyId, tier);
}

Trophy::Tier GameDBSystem::GetTimeAttackTrophy(ObjectId trackId, ObjectId difficultyId, TimeSpan time) const {
    return GetTimeAttackTarget(trackId)->GetTrophy(difficultyId, time);
}

} // namespace Orvo::VKZ
