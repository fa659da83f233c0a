/*
 * Lists the level record's fields for reflection; a field left out here stays unknown to it.
 */
#include "career/profile/DriverLevelData.h"

#include "platform/reflect/Reflect.h"

namespace Orvo::VKZ {

REFLECT(DriverLevelData) {
    FIELD(Level);
    FIELD(CurrentLevelProgress);
    FIELD(CurrentXP);
    FIELD(CurrentLevelXP);
    FIELD(XpToNextLevel);
}

} // namespace Orvo::VKZ
