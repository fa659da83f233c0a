/*
 * Makes the cheats' root, button parent and button template known to reflection.
 */
#include "game/devtools/CheatsViewController.h"

#include "platform/scene/Template.h"

namespace Orvo::Velmora {

REFLECT(CheatsViewController, ViewController) {
    FIELD(CheatsRootGO);
    FIELD(CheatButtonsRoot);
    FIELD(CheatButtonPrefab);
}

} // namespace Orvo::Velmora
