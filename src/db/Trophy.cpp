/*
 * Gives reflection the names of the four tiers, lowest first.
 */
#include "db/Trophy.h"

#include "platform/reflect/Reflect.h"

namespace Orvo::VKZ {

REFLECT_ENUM(Trophy::Tier, None, Bronze, Silver, Gold);

} // namespace Orvo::VKZ
