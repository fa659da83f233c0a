/*
 * Describes the base asset classes and clones an asset field by field.
 */
#include "platform/reflect/Asset.h"

#include "platform/reflect/Reflect.h"

namespace Platform {

REFLECT(Object) {}
REFLECT(DataAsset, Object) {}
REFLECT(Resource, DataAsset) {}

Asset<DataAsset> CloneAsset(const DataAsset& original) {
    const Instance source = Instance::Of(original);
    const Asset<DataAsset> copy = source.Class->CreateAs<DataAsset>();
    source.Class->CopyFields(Instance::Of(*copy).Address, source.Address, {});
    // The name is not a described field, so CopyFields leaves it out.
    copy->SetAssetName(original.AssetName());
    copy->OnLoaded();
    return copy;
}

} // namespace Platform
