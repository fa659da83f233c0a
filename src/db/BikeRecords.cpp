/*
 * Registers the bikes, makers, specs and skins with the reflection, and works out a component's
 * stat from its wear and tuning.
 */
#include "db/BikeRecords.h"

namespace Orvo::VKZ {

REFLECT(VKZDBBrand, DBItem) {
    FIELD(Icon);
    FIELD(TextId);
}

REFLECT(VKZDBManufacturer, DBItem) {
    FIELD(LongNameId);
}

REFLECT(VKZDBBikeSpec, DBVehicleSpec) {
    FIELD(BikeStatus);
}

REFLECT(VKZDBBike::BikeBaseStats) {
    FIELD(EngineBaseValue);
    FIELD(SuspensionBaseValue);
    FIELD(TiresBaseValue);
    FIELD(BrakesBaseValue);
    FIELD(ExaustSystemBaseValue);
}

REFLECT(VKZDBBike, DBVehicle) {
    FIELD(Name);
    FIELD(ColorName);
    FIELD(AIPrefab);
    FIELD(Brand);
    FIELD(BaseStats);
}

REFLECT(VKZDBBikeStatDefinition) {
    FIELD(ComponentIntegrityFactor);
    FIELD(StatValueSteps);
}

REFLECT(VKZDBSkin::MaterialAssetReferencePair) {
    FIELD(First);
    FIELD(Second);
}

REFLECT(VKZDBSkin::Decal) {
    FIELD(Projector);
    FIELD(Picture);
    FIELD(Color);
}

REFLECT(VKZDBSkin, DBItem) {
    FIELD(RemappedMaterials);
    FIELD(Decals);
}

REFLECT(VKZDBBikeLivery, VKZDBSkin) {}
REFLECT(VKZDBBrandsTable, DBTable<VKZDBBrand>) {}
REFLECT(VKZDBManufacturersTable, DBTable<VKZDBManufacturer>) {}

float VKZDBBikeStatDefinition::CalculateStatValue(float integrityValue, float tuningKitValue) const {
    // The two weights add up to 1. With a factor of 0.6, integrity 0.5 and tuning 1 blend to 0.7,
    // and steps of 0.5, 0.75 and 0.9 then give 0.75.
    const float blend = ComponentIntegrityFactor * integrityValue + ComponentTuningFactor() * tuningKitValue;
    // Takes the first match, hence the need for ascending steps. A blend equal to a step moves on
    // to the next one.
    const auto above = std::ranges::find_if(StatValueSteps, [blend](float step) { return blend < step; });
    return above == StatValueSteps.end() ? 1.0f : *above;
}

} // namespace Orvo::VKZ
