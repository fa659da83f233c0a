/*
 * Registers the composers' common base, which has no fields to reflect.
 */
#include "vehicle/composers/AdditionalPrefabComposer.h"

namespace Orvo::Velmora {

REFLECT(AdditionalPrefabComposer, Component) {}

} // namespace Orvo::Velmora
