// One sky that a time of day can show.
#pragma once

#include "core/Namespaces.h"
#include "platform/assets/AssetReference.h"

namespace Orvo::VKZ {

struct SkyData {
    AssetReference Material;
};

} // namespace Orvo::VKZ
