// What a result can earn, from nothing up to gold. The values are stored in the driver profile.
#pragma once

#include "core/Namespaces.h"

namespace Orvo::VKZ {

struct Trophy {
    enum class Tier { None, Bronze, Silver, Gold };
};

} // namespace Orvo::VKZ
