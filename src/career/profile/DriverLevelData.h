// Where the player stands on the ladder of levels, as the backend reports it.
#pragma once

#include "core/Namespaces.h"

namespace Orvo::VKZ {

struct DriverLevelData {
    int Level = 0;
    float CurrentLevelProgress = 0.0f; ///< 0..1
    int CurrentXP = 0;
    int CurrentLevelXP = 0;
    int XpToNextLevel = 0;
};

} // namespace Orvo::VKZ
