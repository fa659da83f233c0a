// Pairs the template of a vehicle with that of its cameras.
#pragma once

#include "core/Namespaces.h"
#include "platform/reflect/Asset.h"
#include "platform/scene/Template.h"

namespace Orvo::Velmora {

class VehicleData final : public DataAsset {
public:
    Asset<Template> VehicleInstanceType;
    Asset<Template> CameraSetupInstanceType;
};

} // namespace Orvo::Velmora
