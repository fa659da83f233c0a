/*
 * Describes the prototype record and its table to reflection; the id field comes with the DBItem
 * base.
 */
#include "db/DBGamePrototype.h"

namespace Orvo::Velmora {

REFLECT(DBGamePrototype, DBItem) {
    FIELD(GameModePrefab);
    FIELD(GameStatePrefab);
    FIELD(PlayerControllerPrefab);
    FIELD(PlayerStatePrefab);
    FIELD(NameId);
    FIELD(DescriptionId);
}

REFLECT(DBGamePrototypeTable, DBTable<DBGamePrototype>) {}

} // namespace Orvo::Velmora
