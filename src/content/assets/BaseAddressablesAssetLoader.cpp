/*
 * Registers the loader base with reflection as a Component, listing no fields.
 */
#include "content/assets/BaseAddressablesAssetLoader.h"

namespace Orvo::Velmora {

REFLECT(BaseAddressablesAssetLoader, Component) {}

} // namespace Orvo::Velmora
