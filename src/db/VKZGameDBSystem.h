// The game's database: the framework's tables, the motorbike game's own, and the few values that the login installs.
// A look-up of an unknown id gives none.
#pragma once

#include "db/ChampionshipRecords.h"
#include "db/GameDBSystem.h"
#include "db/RiderRecords.h"
#include "db/VKZAIRecords.h"

namespace Platform {
class PhysicMaterial;
}

namespace Orvo::Velmora {
class DBOnlineStoreItemsTable;
class DBQualitySettingTable;
} // namespace Orvo::Velmora

namespace Orvo::VKZ {

class VKZDBAITrackConfigDataTable;
class VKZDBOnlineInventoryItemsTable;
class VKZQuestsDBTable;

class GameDBSystem : public Velmora::GameDBSystem {
public:
    /// None when the running database is not the game's.
    static Ref<GameDBSystem> Instance();

    const Asset<VKZDBDifficultyTable>& DifficultyTable() const { return difficultyTable; }
    const Asset<VKZDBUnitSystemTable>& UnitSystems() const { return unitSystems; }
    const Asset<DBQualitySettingTable>& QualitySettingsTable() const { return _QualitySettingsTable; }
    const std::vector<Asset<PhysicMaterial>>& OffroadMaterials() const { return offroadMaterials; }
    const std::vector<Asset<PhysicMaterial>>& RoadMaterials() const { return roadMaterials; }
    const Asset<VKZDBFakeRaceDataConfig>& FakeRaceDataConfig() const { return fakeRaceDataConfig; }
    const Asset<VKZDBControlsTable>& GetControlsTable() const { return ControlsTable; }

    // Filled from the backend. Each is made, empty, when it is first asked for.
    const Asset<VKZQuestsDBTable>& QuestsTable();
    const Asset<VKZDBOnlineInventoryItemsTable>& OnlineInventoryItemsTable();
    const Asset<DBOnlineStoreItemsTable>& OnlineStoreItemsTable();

    Asset<VKZDBRoster> GetRoster(ObjectId id) const;
    /// The first roster that holds this very record.
    Asset<VKZDBRoster> FindRosterFromDriver(const Asset<VKZDBDriver>& driver) const;
    Asset<VKZDBChampionshipWeekendsTable> GetChampionshipWeekendsTable(ObjectId id) const;
    Asset<VKZDBControl> GetControlById(ObjectId id) const { return ControlsTable->GetItem(id); }
    Asset<VKZDBBrand> GetBrandById(ObjectId id) const { return BrandsTable->GetItem(id); }
    std::shared_ptr<DBAiConstraints> GetAISkillConstraintsForDifficulty(ObjectId difficulty) const;

    Asset<VKZDBTimeAttackTarget> GetTimeAttackTarget(ObjectId trackId) const;
    // These two throw for a track without targets.
    std::optional<TimeSpan> GetTimeAttackTargetTime(ObjectId trackId, ObjectId difficultyId, Trophy::Tier tier) const;
    Trophy::Tier GetTimeAttackTrophy(ObjectId trackId, ObjectId difficultyId, TimeSpan time) const;

    Asset<VKZDBAITrackConfigDataTable> AiTrackConfigDataTable;
    Asset<VKZDBAISkillByDifficultyTable> AiSkillByDifficultyTable;
    std::vector<Asset<VKZDBChampionshipWeekendsTable>> ChampionshipWeekendsTables;
    std::vector<Asset<VKZDBRoster>> ChampionshipRosters;
    Asset<VKZDBRoster> DefaultRoster;
    Asset<VKZDBDriver> DefaultDriver;
    Asset<VKZDBControlsTable> ControlsTable;
    Asset<VKZDBBrandsTable> BrandsTable;
    Asset<VKZDBTimeAttackTargetTable> TimeAttackTargetTable;
    Asset<VKZDBDifficultyTable> difficultyTable;
    Asset<VKZDBUnitSystemTable> unitSystems;
    Asset<DBQualitySettingTable> _QualitySettingsTable;
    std::vector<Asset<PhysicMaterial>> offroadMaterials; ///< For the statistics of distance ridden.
    std::vector<Asset<PhysicMaterial>> roadMaterials;
    Asset<VKZDBFakeRaceDataConfig> fakeRaceDataConfig;

    // Replaced by each login. Prices are in hard currency.
    VKZDBBikeStatDefinition BikeStatDefinition;
    float DownloadHcPrice = 0.0f;
    float ManufacturerUnlockHcPrice = 0.0f;
    std::vector<std::string> FreeDownloadKeys;

private:
    Asset<VKZDBOnlineInventoryItemsTable> _OnlineInventoryItemsTable;
    Asset<DBOnlineStoreItemsTable> _OnlineStoreItemsTable;
    Asset<VKZQuestsDBTable> _QuestsTable;
};

} // namespace Orvo::VKZ
