// Who races on what. A driver, the unit of rosters and grids, is a pilot together with a vehicle.
#pragma once

#include "db/DBTable.h"
#include "platform/assets/AssetReference.h"

namespace Orvo::Velmora {

/// One set-up of a vehicle. Specs key the AI's speed samples and templates.
class DBVehicleSpec : public DBItem {};

class DBVehicle : public DBItem {
public:
    AssetReference Prefab; ///< The physics, when a human rides.
    AssetReference CameraSetupPrefab;
    AssetReference GfxGaragePrefab;
    AssetReference GfxRacePrefab;
    AssetReference AudioRacePrefab;
    AssetReference AiAdditionalComposerData;    ///< Holds the components to add when the AI rides.
    AssetReference HumanAdditionalComposerData; ///< Likewise for a human.
    std::vector<Asset<DBVehicleSpec>> Specs;
    Asset<DBVehicleSpec> AIVehicleSpec;
    Asset<DBVehicleSpec> TuningSpec;
    Asset<DBVehicleSpec> DefaultSpec;
};

class DBPilot : public DBItem {
public:
    ObjectId LongName; ///< Text ids.
    ObjectId ShortName;
};

class DBDriver : public DBItem {
public:
    Asset<DBPilot> Pilot;
    Asset<DBVehicle> Vehicle;
};

class DBVehicleSpecTable : public DBTable<DBVehicleSpec> {};
class DBVehicleTable : public DBTable<DBVehicle> {};
class DBDriverTable : public DBTable<DBDriver> {};

} // namespace Orvo::Velmora
