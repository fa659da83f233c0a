/*
 * Registers the pause controller's widget field with the reflection system.
 */
#include "ui/racehud/PauseViewController.h"

namespace Orvo::Velmora {

REFLECT(PauseViewController, ViewContainerController) {
    FIELD(downloadWidget);
}

} // namespace Orvo::Velmora
