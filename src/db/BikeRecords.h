// The game's bikes, their makers, specs and liveries. Names are text ids.
#pragma once

#include "db/BikeStatusData.h"
#include "db/DriverRecords.h"
#include "platform/math/Color.h"

namespace Orvo::VKZ {

class VKZDBBrand : public DBItem {
public:
    AssetReferenceSprite Icon;
    ObjectId TextId;
};

/// A maker that the player can unlock.
class VKZDBManufacturer : public DBItem {
public:
    ObjectId LongNameId;
};

class VKZDBBikeSpec : public DBVehicleSpec {
public:
    BikeStatusData BikeStatus;
};

class VKZDBBike : public DBVehicle {
public:
    /// What the rider and garage screens show, 0..1.
    struct BikeBaseStats {
        float EngineBaseValue = 0.0f;
        float SuspensionBaseValue = 0.0f;
        float TiresBaseValue = 0.0f;
        float BrakesBaseValue = 0.0f;
        float ExaustSystemBaseValue = 0.0f;
    };

    // The inherited specs as the game's class; none when they are of another.
    Asset<VKZDBBikeSpec> GetAIVehicleSpec() const { return AIVehicleSpec.As<VKZDBBikeSpec>(); }
    Asset<VKZDBBikeSpec> GetTuningSpec() const { return TuningSpec.As<VKZDBBikeSpec>(); }
    Asset<VKZDBBikeSpec> GetDefaultSpec() const { return DefaultSpec.As<VKZDBBikeSpec>(); }

    ObjectId Name;
    ObjectId ColorName;
    AssetReference AIPrefab; ///< The physics, when the AI rides.
    Asset<VKZDBBrand> Brand;
    BikeBaseStats BaseStats;
};

/// Turns a component's wear and tuning into its stat. The login installs it.
struct VKZDBBikeStatDefinition {
    float ComponentTuningFactor() const { return 1.0f - ComponentIntegrityFactor; }
    /// The first step above the blend of the two values, or 1.
    float CalculateStatValue(float integrityValue, float tuningKitValue) const;

    float ComponentIntegrityFactor = 0.0f;
    std::vector<float> StatValueSteps; ///< Ascending.
};

/// Repaints a model: wherever it uses a pair's first material, matched by name, it gets the second. Its decals are
/// then thrown onto the new paint, each by the model's projector of that name.
class VKZDBSkin : public DBItem {
public:
    struct MaterialAssetReferencePair {
        AssetReference First;
        AssetReference Second;
    };
    struct Decal {
        std::string Projector; ///< The name of the projector's object.
        AssetReference Picture;
        Platform::Color Color = Platform::Color::White;
    };

    std::vector<MaterialAssetReferencePair> RemappedMaterials;
    std::vector<Decal> Decals;
};

class VKZDBBikeLivery : public VKZDBSkin {};

class VKZDBBrandsTable : public DBTable<VKZDBBrand> {};
class VKZDBManufacturersTable : public DBTable<VKZDBManufacturer> {};

} // namespace Orvo::VKZ
