/*
 * Describes a sky's one field, its material reference, to reflection.
 */
#include "db/SkyData.h"

#include "platform/reflect/Reflect.h"

namespace Orvo::VKZ {

REFLECT(SkyData) {
    FIELD(Material);
}

} // namespace Orvo::VKZ
