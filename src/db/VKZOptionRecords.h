// The choices that the game's settings offer. Every id but a record's own is a text id.
#pragma once

#include "db/DBTable.h"
#include "platform/assets/AssetReference.h"

namespace Orvo::VKZ {

class VKZDBDifficulty : public DBItem {
public:
    ObjectId NameTextId;
    ObjectId DescriptionTextId;
};

/// A control scheme, as the settings screen describes it.
class VKZDBControl : public DBItem {
public:
    ObjectId NameTextId;
    ObjectId SteeringTypeTextId;
    ObjectId ThrottleTypeTextId;
    ObjectId BrakeTypeTextId;
    ObjectId DescriptionTextId;
    AssetReferenceAtlasedSprite ControlsImage;
    bool SteersByTilt = false; ///< Offered only on a device that senses its tilt.
};

class VKZDBUnitSystem : public DBItem {
public:
    ObjectId NameTextId;
    ObjectId LengthUnitId;
    float LengthConversionFromM = 0.0f; ///< Multiplies metres.
    ObjectId SpeedUnitId;
    float SpeedConversionFromMs = 0.0f; ///< Multiplies m/s.
};

class VKZDBDifficultyTable : public DBTable<VKZDBDifficulty> {};
class VKZDBControlsTable : public DBTable<VKZDBControl> {};
class VKZDBUnitSystemTable : public DBTable<VKZDBUnitSystem> {};

} // namespace Orvo::VKZ
