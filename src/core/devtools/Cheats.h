// Cheats: components that a developer hangs under the development system's cheats root, each with the settings of one
// shortcut through the game. These carry settings only; the session cheats are in game/devtools.
#pragma once

#include "core/events/PayloadEvents.h"
#include "core/foundation/ObjectId.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

class Cheat : public Component {};

class CheatAiLapTimes final : public Cheat {
public:
    Asset<GameStateChangedEvent> RaceStart; ///< The race game state's, on entering "Race".
};

class CheatClearAddressablesCache final : public Cheat {};
class CheatQualitySystemDebug final : public Cheat {};

} // namespace Orvo::Velmora

namespace Orvo::VKZ {

class CheatActivateInventoryItem final : public Cheat {
public:
    std::string ItemId;
};

class CheatAddMoney final : public Cheat {
public:
    std::string Currency; ///< A backend currency code.
    int32_t Amount = 0;
};

class CheatChampionshipNextWeekend final : public Cheat {
public:
    ObjectId weekendsTableId;
    ObjectId rosterId;
};

class CheatPurchaseItem final : public Cheat {
public:
    std::string CatalogName;
    ObjectId ItemId;
    std::string Currency;
};

class CheatRefreshCachedOnlineStoreCatalog final : public Cheat {
public:
    std::string CatalogName;
};

class CheatRepairBike final : public Cheat {};
class CheatResetCache final : public Cheat {};
class CheatResetTutorials final : public Cheat {};
class CheatSkipInitialFlow final : public Cheat {};

} // namespace Orvo::VKZ
