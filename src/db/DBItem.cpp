/*
 * Describes the id, the one field that every record inherits.
 */
#include "db/DBItem.h"

#include "platform/reflect/Reflect.h"

namespace Orvo::Velmora {

REFLECT(DBItem, DataAsset) {
    FIELD(Id);
}

} // namespace Orvo::Velmora
