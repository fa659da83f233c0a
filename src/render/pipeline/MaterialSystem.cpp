/*
 * Registers the provider field for reflection, and contains no logic.
 */
#include "render/pipeline/MaterialSystem.h"

namespace Orvo::Velmora {

REFLECT(MaterialSystem::BaseMaterialProvider, Component) {}
REFLECT(MaterialSystem, Singleton<MaterialSystem>) {
    FIELD(_MaterialProvider);
}

} // namespace Orvo::Velmora
