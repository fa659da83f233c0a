// The game's riders and the rosters that they race in.
#pragma once

#include "db/BikeRecords.h"
#include "platform/math/Curve.h"

namespace Orvo::VKZ {

class VKZDBRiderSkin : public VKZDBSkin {};

class VKZDBPilot : public DBPilot {
public:
    AssetReference DriverPrefab;
    AssetReference GfxThirdPersonDriverPrefab;
    AssetReference GfxGaragePrefab;
};

class VKZDBDriver : public DBDriver {
public:
    // The inherited records as the game's classes; none when they are of others.
    Asset<VKZDBBike> GetVehicle() const { return Vehicle.As<VKZDBBike>(); }
    Asset<VKZDBPilot> GetPilot() const { return Pilot.As<VKZDBPilot>(); }

    Asset<VKZDBRiderSkin> RiderSkin;
    Asset<VKZDBBikeLivery> BikeLivery;
    ObjectId TeamName; ///< A text id.
    int RaceNumber = 0;
    float BaseSkill = 1.0f;             ///< From 0, the worst, to 1.
    Curve ConsistencyCurve;             ///< From a uniform random number to the size of a faked lap's deviation.
    ObjectId AddressablesDependencyKey; ///< The downloadable content that holds the rider.
};

/// Its rows are the very records of the database's drivers table.
class VKZDBRoster : public DBDriverTable {
public:
    ObjectId NameKey;
    ObjectId DependencyKey;
};

} // namespace Orvo::VKZ
