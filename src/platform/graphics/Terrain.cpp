/*
 * Lists the fields of a terrain and its trees for the reflection system.
 */
#include "platform/graphics/Terrain.h"

namespace Platform {

REFLECT(Terrain::TreeInstance) {
    FIELD(Position);
    FIELD(Rotation);
    FIELD(WidthScale);
    FIELD(HeightScale);
}

REFLECT(Terrain, Component) {
    FIELD(Size);
    FIELD(TreeInstances);
}

} // namespace Platform
