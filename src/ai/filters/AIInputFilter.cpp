/*
 * Reflects the filter base, whose own ApplyFilter changes nothing.
 */
#include "ai/filters/AIInputFilter.h"

namespace Orvo::Velmora {

REFLECT(AIInputFilter, AISensorsListener) {}

} // namespace Orvo::Velmora
