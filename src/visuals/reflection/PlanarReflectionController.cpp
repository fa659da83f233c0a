/*
 * Reflects the controller's one field, target; its SetQuality is an empty inline.
 */
#include "visuals/reflection/PlanarReflectionController.h"

#include "visuals/reflection/PlanarReflection.h"

namespace Orvo::Velmora {

REFLECT(PlanarReflectionController, QualityController) {
    FIELD(target);
}

} // namespace Orvo::Velmora
