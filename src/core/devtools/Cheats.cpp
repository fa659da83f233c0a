/*
 * Registers the cheats of both namespaces for reflection, each under the common Cheat base. Cheats
 * with settings list them as fields, while those with empty braces are told apart by their type
 * alone. A new setting must be listed here as well as declared, or reflection will not know of it.
 */
#include "core/devtools/Cheats.h"

namespace Orvo::Velmora {

REFLECT(Cheat, Component) {}

REFLECT(CheatAiLapTimes, Cheat) {
    FIELD(RaceStart);
}

REFLECT(CheatClearAddressablesCache, Cheat) {}
REFLECT(CheatQualitySystemDebug, Cheat) {}

} // namespace Orvo::Velmora

namespace Orvo::VKZ {

REFLECT(CheatActivateInventoryItem, Cheat) {
    FIELD(ItemId);
}

REFLECT(CheatAddMoney, Cheat) {
    FIELD(Currency);
    FIELD(Amount);
}

REFLECT(CheatChampionshipNextWeekend, Cheat) {
    FIELD(weekendsTableId);
    FIELD(rosterId);
}

REFLECT(CheatPurchaseItem, Cheat) {
    FIELD(CatalogName);
    FIELD(ItemId);
    FIELD(Currency);
}

REFLECT(CheatRefreshCachedOnlineStoreCatalog, Cheat) {
    FIELD(CatalogName);
}

REFLECT(CheatRepairBike, Cheat) {}
REFLECT(CheatResetCache, Cheat) {}
REFLECT(CheatResetTutorials, Cheat) {}
REFLECT(CheatSkipInitialFlow, Cheat) {}

} // namespace Orvo::VKZ
